#pragma once

#include "platform/currency.h"

#include <QDate>
#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kx
{
class Interaction;
}

namespace kx::receivables
{

class AmountBox;

struct EntryDraft {
    QString reference;
    Currency amount; // rounded to cents
};
// Takes the entry number and books the entry; false when no number was issued (nothing written).
using BookEntry = std::function<bool(const EntryDraft&)>;

// "Account Adjustment": a reference (chosen or typed) and an amount of either sign, rounded to cents.
// Not a number and zero are refused; an amount that rounds to nothing closes without booking.
class AR_Adjustment : public QDialog
{
    Q_OBJECT
public:
    // references: the adjustment references of the definitions ("INTEREST" when there are none).
    AR_Adjustment(Interaction& ui, const QStringList& references, const QDate& postingDate, BookEntry book,
                  QWidget* parent = nullptr);
    static bool ask(Interaction& ui, const QStringList& references, const QDate& postingDate, BookEntry book,
                    QWidget* parent = nullptr);
    bool booked() const { return m_booked; }

    QComboBox* Combo1 = nullptr;
    QLineEdit* txtRef = nullptr;
    AmountBox* txtAmt = nullptr;
    QLabel* txtDate = nullptr;
    QPushButton *cmdOK = nullptr, *Command1 = nullptr;

private:
    void ok();

    Interaction& m_ui;
    BookEntry m_book;
    bool m_booked = false;
};

// "Returned Check Entry": the returned check's number and its amount, made positive and rounded to cents.
// Not a number is refused; zero closes without booking.
class AR_ReturnCheck : public QDialog
{
    Q_OBJECT
public:
    AR_ReturnCheck(Interaction& ui, const QDate& postingDate, BookEntry book, QWidget* parent = nullptr);
    static bool ask(Interaction& ui, const QDate& postingDate, BookEntry book, QWidget* parent = nullptr);
    bool booked() const { return m_booked; }

    QLineEdit* txtRef = nullptr;
    AmountBox* txtAmt = nullptr;
    QLabel* txtDate = nullptr;
    QPushButton *cmdOK = nullptr, *Command1 = nullptr;

private:
    void ok();

    Interaction& m_ui;
    BookEntry m_book;
    bool m_booked = false;
};

} // namespace kx::receivables
