#pragma once
// A text of the window kept as a constant: its English source, shown in the
// language of the translations installed when it is used. The window
// compares its labels with such texts, so both sides of a comparison are in
// the same language.
//
//   inline constexpr diag::UiText kChanged{"TFrmMain", QT_TRANSLATE_NOOP("TFrmMain", "Changed")};
//   label->setText(kChanged);

#include <QCoreApplication>
#include <QString>

#include <string>

namespace diag {

class UiText {
public:
    constexpr UiText(const char* context, const char* english) : context_(context), english_(english) {}

    QString text() const { return QCoreApplication::translate(context_, english_); }
    operator QString() const { return text(); }  // NOLINT(google-explicit-constructor): used as a QString
    std::string toStdString() const { return text().toStdString(); }
    const char* english() const { return english_; }

private:
    const char* context_;
    const char* english_;
};

inline bool operator==(const QString& shown, const UiText& text) { return shown == text.text(); }
inline bool operator==(const UiText& text, const QString& shown) { return shown == text.text(); }
inline bool operator!=(const QString& shown, const UiText& text) { return shown != text.text(); }
inline bool operator!=(const UiText& text, const QString& shown) { return shown != text.text(); }
inline QString operator+(const UiText& text, const QString& more) { return text.text() + more; }

}  // namespace diag
