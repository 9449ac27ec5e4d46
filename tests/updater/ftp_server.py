"""A loopback FTP server for the updater's tests and benchmark.

Serves ROOT to the user "upd" (password "secret") on 127.0.0.1 with a port of its own, and
prints that port on the first line of its output once it listens.
"""
import argparse
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("root")
    parser.add_argument("--throttle", type=int, default=0, help="bytes per second sent, 0 for no limit")
    args = parser.parse_args()
    # The tests' output is the tests' own; only the server's failures show.
    logging.basicConfig(level=logging.ERROR)

    authorizer = DummyAuthorizer()
    authorizer.add_user("upd", "secret", args.root, perm="elr")
    handler = FTPHandler
    handler.authorizer = authorizer
    if args.throttle:
        dtp = ThrottledDTPHandler
        dtp.read_limit = args.throttle
        handler.dtp_handler = dtp
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.address[1], flush=True)
    sys.stdout.close()
    server.serve_forever()


if __name__ == "__main__":
    main()
