#pragma once
// Marks a text of the core that the program shows in the user's language:
// the text itself here, found by lupdate under its context, and translated
// where it is shown (QCoreApplication::translate with the same context).
// The core stays plain C++; English needs no translation.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, x) x
#endif
// A text spelled like another, told apart for the translator: {text,
// disambiguation}.
#ifndef QT_TRANSLATE_NOOP3
#define QT_TRANSLATE_NOOP3(scope, x, comment) \
    {                                         \
        x, comment                            \
    }
#endif
// A text with a count (%n), translated with its plural forms.
#ifndef QT_TRANSLATE_N_NOOP
#define QT_TRANSLATE_N_NOOP(scope, x) x
#endif
