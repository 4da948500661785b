#pragma once
// Keeps a text field of the editor savable: what the user types, pastes or drops into it may
// hold no control character (U+0000..U+001F: line breaks and tabs break the line format, and a
// 0x1A byte would end the file when it is read back) and no character that Windows-1251 has no
// byte for. Such characters are taken out of the inserted text, the rest of it is kept, and
// refused() names what was taken out. Texts set by the program (a load) are not checked, so a
// file's texts are shown as read.
// A field holds a text of any length, whole, but one longer than LongText is no longer laid out:
// Qt shapes the whole text of a line edit at every change and every paint, seconds for a few
// million characters. Such a field shows the beginning of its text, drawn by the guard, and
// still takes every edit (select all and type, Home and type, End and type).

#include <QString>
#include <QValidator>

class QKeyEvent;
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

    // Texts longer than this are shown by their beginning.
    static constexpr int LongText = 65536;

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(const QString &text);
    void showLong(bool on);
    void paintBeginning() const;
    // Edits a long text the way the key would, but as one change: the line edit would record a
    // deleted selection character by character for its undo, gigabytes for a huge text.
    bool editLongText(const QKeyEvent &key);
    QLineEdit *m_field;
    QString m_last;
    bool m_asIs = false;
    bool m_long = false;
    // The text a refused edit was cut down to; Qt validates it once more on the way in.
    mutable QString m_cutDown;
};

} // namespace editor
