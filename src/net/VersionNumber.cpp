/*
 * A reply names a newer version only if it parses and exceeds kProgramVersionNumber.
 */
#include "net/VersionNumber.h"

#include "common/WholeNumber.h"

namespace karvelo {

bool namesNewerVersion(QStringView text)
{
    const std::optional<int> number = parseWholeNumber(text);
    return number && *number > kProgramVersionNumber;
}

} // namespace karvelo
