/*
 * Turns an exception into the text to show, or into nothing for a silent abort.
 */
#include "ui/error_report.h"

#include "base/errors.h"

#include <new>

namespace brisolt {

std::optional<QString> reportTextOf(std::exception_ptr error)
{
    try {
        // Rethrowing reveals the type; `error` must not be null.
        std::rethrow_exception(error);
    } catch (const SilentAbort&) {
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return withFullStop(QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        return withFullStop(QString::fromUtf8(e.what()));
    } catch (...) {
        return withFullStop(QStringLiteral("Unknown error"));
    }
}

QString withFullStop(const QString& text)
{
    // "Failed" gains a stop; "Failed!" does not, since "!" is 33 and "." is 46.
    if (!text.isEmpty() && text.back().unicode() > u'.')
        return text + u'.';
    return text;
}

}  // namespace brisolt
