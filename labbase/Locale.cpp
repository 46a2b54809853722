/*
 * Builds a Russian QLocale that writes 12345,6 without group separators.
 */
#include "Locale.h"

QLocale DecimalCommaLocale() {
    QLocale locale(QLocale::Russian, QLocale::Russia);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}
