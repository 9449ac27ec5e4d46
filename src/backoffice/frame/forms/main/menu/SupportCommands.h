#pragma once

namespace tvx::frame {

// The Help and tools commands of the main menu. Nothing is bundled: the programs and
// addresses are settings of section [Support] in ConfigServer.ini, each a hint when unset.
//   Calculator     program to start (a name looked up on PATH, or a path; relative paths
//                  start from the program folder)
//   HelpFile       help document, opened with the desktop's viewer; default
//                  "Tovex Software's Instruction.Chm" in the program folder
//   ChatLink       address of the online support chat (not a local file)
//   WebSite        address of the support web site
//   Forum          address of the support forum
//   RemoteSupport  remote-support program, started when the operator accepts assistance
//   SupportPhone   support telephone numbers shown in the question
void StartCalculator();
void OpenHelpFile();
void OpenSupportChat();
void OpenSupportWebSite();
void OpenSupportForum();
void OfferRemoteAssistance();

} // namespace tvx::frame
