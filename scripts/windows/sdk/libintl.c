/* Message catalogue functions that translate nothing (see libintl.h). */
#include "libintl.h"

#include <stddef.h>

char *gettext(const char *msgid) { return (char *)msgid; }

char *dgettext(const char *domain, const char *msgid) { return (char *)msgid; }

char *dcgettext(const char *domain, const char *msgid, int category) { return (char *)msgid; }

char *ngettext(const char *msgid, const char *plural, unsigned long n) {
    return (char *)(n == 1 ? msgid : plural);
}

char *dngettext(const char *domain, const char *msgid, const char *plural, unsigned long n) {
    return ngettext(msgid, plural, n);
}

char *dcngettext(const char *domain, const char *msgid, const char *plural, unsigned long n,
                 int category) {
    return ngettext(msgid, plural, n);
}

/* The current domain is always "messages": nothing is looked up in it. */
char *textdomain(const char *domain) { return (char *)"messages"; }

/* No catalogue folder is used; returns the one given, as GNU gettext returns the one set. */
char *bindtextdomain(const char *domain, const char *dirname) { return (char *)dirname; }

char *bind_textdomain_codeset(const char *domain, const char *codeset) { return (char *)codeset; }
