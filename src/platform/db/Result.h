#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>

namespace tvx {

// A value or the text of what went wrong. Errors are texts because every caller ends up
// showing them in a message box or writing them to the operation log. Reading the value of
// a failure is a programming error; it ends the program with the error rather than handing
// out an empty value.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    static Result failure(QString error) { Result r; r.m_error = std::move(error); return r; }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T &value() const & { return checked(*this); }
    T &value() & { return checked(*this); }
    T &&value() && { return std::move(checked(*this)); }
    const T &operator*() const & { return checked(*this); }
    T &operator*() & { return checked(*this); }
    const T *operator->() const { return &checked(*this); }
    T *operator->() { return &checked(*this); }
    T valueOr(T fallback) const { return m_value ? *m_value : std::move(fallback); }
    const QString &error() const { return m_error; }

private:
    Result() = default;
    template <typename Self>
    static auto &checked(Self &self)
    {
        if (!self.m_value)
            qFatal("Result: value read from a failure: %s", qPrintable(self.m_error));
        return *self.m_value;
    }
    std::optional<T> m_value;
    QString m_error;
};

// Success or the text of what went wrong.
class [[nodiscard]] Status {
public:
    Status() = default;
    static Status failure(QString error) { Status s; s.m_failed = true; s.m_error = std::move(error); return s; }
    template <typename T>
    static Status of(const Result<T> &r) { return r.ok() ? Status() : failure(r.error()); }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const QString &error() const { return m_error; }

private:
    bool m_failed = false;
    QString m_error;
};

// Drops a result on purpose; `why` says why no caller needs to know of a failure there.
template <typename R>
void ignoreResult(const R &, [[maybe_unused]] const char *why)
{
}

} // namespace tvx
