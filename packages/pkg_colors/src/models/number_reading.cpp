/*
 * Reads integers and reals from color texts and answers 0 where a text does not read. The hex and
 * decimal readers share one digit loop.
 */
#include "number_reading.h"

#include <QString>

#include <cmath>

namespace {

int readInteger(QStringView text, int base)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty())
        return 0;
    long long value = 0;
    for (const QChar c : text) {
        // isDigit also accepts digits of other scripts, hence the limit to ASCII.
        const int digit = c.isDigit() && c.unicode() < 128               ? c.unicode() - '0'
            : (base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f') ? c.toLower().unicode() - 'a' + 10
                                                                         : -1;
        // One wrong character voids the whole number: "12.5" gives 0, not 12.
        if (digit < 0 || digit >= base)
            return 0;
        value = value * base + digit;
        // Checked after each digit, so value cannot overflow however long the text is, and the
        // result fits an int.
        if (value > 0x7fffffffLL)
            return 0;
    }
    return int(negative ? -value : value);
}

} // namespace

int readHexPair(QStringView text)
{
    return readInteger(text, 16);
}

int readDecimalInt(QStringView text)
{
    return readInteger(text, 10);
}

double readDecimalReal(QStringView text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}
