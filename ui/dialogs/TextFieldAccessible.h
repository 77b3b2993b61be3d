#pragma once

#include <QAccessibleWidget>

class TextField;

// A text box as a screen reader reads it. Qt's own says that the box's text
// runs in a style that ends where it begins, and Orca 43, which reads a line
// by such runs, drops its last character («1» for 10). The selection made on
// focus, so that typing replaces the text, is not told: Orca reads it as
// news, for the box being left or before the box's own name.
class TextFieldAccessible final : public QAccessibleWidget,
                                  public QAccessibleTextInterface,
                                  public QAccessibleEditableTextInterface {
  public:
    explicit TextFieldAccessible(TextField* pField);

    void* interface_cast(QAccessible::InterfaceType t) override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& pstrText) override;
    QAccessible::State state() const override;

    // The text
    void selection(int pintSelection, int* pintStart, int* pintEnd) const override;
    int selectionCount() const override;
    void addSelection(int pintStart, int pintEnd) override;
    void removeSelection(int pintSelection) override;
    void setSelection(int pintSelection, int pintStart, int pintEnd) override;
    int cursorPosition() const override;
    void setCursorPosition(int pintPosition) override;
    QString text(int pintStart, int pintEnd) const override;
    int characterCount() const override;
    QRect characterRect(int pintOffset) const override;
    int offsetAtPoint(const QPoint& pPoint) const override;
    void scrollToSubstring(int pintStart, int pintEnd) override;
    QString attributes(int pintOffset, int* pintStart, int* pintEnd) const override;

    // Editing, through the box's own checks (digits, length).
    void deleteText(int pintStart, int pintEnd) override;
    void insertText(int pintOffset, const QString& pstrText) override;
    void replaceText(int pintStart, int pintEnd, const QString& pstrText) override;

  private:
    TextField* Field() const;
};
