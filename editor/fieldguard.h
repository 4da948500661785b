#pragma once
// Keeps a text field of the editor savable: what the user types, pastes or drops into it may
// hold no control character (U+0000..U+001F: line breaks and tabs break the line format, and a
// 0x1A byte would end the file when it is read back) and no character that Windows-1251 has no
// byte for. Such characters are taken out of the inserted text, the rest of it is kept, and
// refused() names what was taken out. Texts set by the program (a load) are not checked, so a
// file's texts are shown as read.

#include <QString>
#include <QValidator>

class QLineEdit;

namespace editor {

// True when `c` may stand in a saved text.
bool isSavable(QChar c);

// A user-readable list of the characters of `text` that may not be saved, e.g.
// "«日本», табуляция"; empty when every character may be saved.
QString describeUnsavable(const QString &text);

class FieldGuard : public QValidator
{
    Q_OBJECT
public:
    // Guards `field` and follows its text; it becomes the field's validator.
    explicit FieldGuard(QLineEdit *field);

    State validate(QString &input, int &pos) const override;

    // Sets a text that comes from the program (a loaded file, a copied lesson) as it stands:
    // QLineEdit runs even setText() through its validator.
    static void setTextAsIs(QLineEdit *field, const QString &text);

signals:
    // The text really changed (not emitted for an edit that was refused as a whole).
    void changed();
    // Characters were taken out of an edit; `what` names them.
    void refused(const QString &what) const;
    // An edit went in whole.
    void accepted() const;

private:
    void follow(const QString &text);
    QString m_last;
    bool m_asIs = false;
    // The text a refused edit was cut down to; Qt validates it once more on the way in.
    mutable QString m_cutDown;
};

} // namespace editor
