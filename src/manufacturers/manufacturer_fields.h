#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

// The fixed-width fields of the weekly manufacturer files, shared by their writers.
namespace kx::manufacturers
{

// The text with a blank in place of each control character (C0, DEL, C1) and line or paragraph
// separator, so that a field keeps its width and its record one line, whatever a description holds.
QString oneLine(QString text);
// A field's value so: a text as oneLine gives it, any other value unchanged.
QVariant oneLineValue(const QVariant& value);

// One record, field by field. Texts are cut to their fields, each control character in them a blank
// (oneLine); a number that does not fit fails the run (6, naming the record), since a cut number (or
// one without its sign) would be a wrong number. In a strict record a text the layout does not cut
// fails the same way when it is longer than its field.
class Record
{
public:
    explicit Record(QString owner, bool strict = false) : m_owner(std::move(owner)), m_strict(strict) {}
    // Texts cut to their fields by `fit` are listed there ("Customer 12: C_Name "...""), for the run
    // to report.
    Record& reportCutsTo(QStringList& cuts)
    {
        m_cuts = &cuts;
        return *this;
    }

    Record& raw(const QString& text)
    {
        m_text += text;
        return *this;
    }
    Record& blanks(int n) { return raw(QString(n, QLatin1Char(' '))); }
    Record& text(const QVariant& value, int width) { return raw(textField(value, width)); }
    // A text field the layout does not cut: cut all the same, or in a strict record refused when longer.
    Record& fit(const QVariant& value, int width, const char* what)
    {
        return raw(fitField(value, width, what));
    }
    // A telephone number in its ten columns: its digits alone when the typed form is longer.
    Record& phone(const QVariant& value, const char* what) { return raw(phoneField(value, what)); }
    // A ZIP code as 123456789: trimmed, its first "-" left out.
    Record& zip(const QVariant& value, int width, const char* what)
    {
        return raw(zipField(value, width, what));
    }
    Record& zeros(const QVariant& value, int width, const char* what)
    {
        return raw(zerosField(value, width, what));
    }
    Record& amount(double value, int width, const char* what) { return raw(amountField(value, width, what)); }
    // An amount already in cents, as a total of written amounts is kept: amount(w) of it.
    Record& cents(qint64 value, int width, const char* what) { return raw(centsField(value, width, what)); }
    const QString& str() const { return m_text; }

    // text(w): trimmed, cut to the width, blanks after it.
    static QString textField(const QVariant& value, int width);
    QString fitField(const QVariant& value, int width, const char* what) const;
    QString phoneField(const QVariant& value, const char* what) const;
    QString zipField(const QVariant& value, int width, const char* what) const;
    // zeros(w): the whole number with zeros in front.
    QString zerosField(const QVariant& value, int width, const char* what) const;
    // amount(w): rounded to cents, w-3 digits, the point and two decimals (a negative one "-" and w-4).
    QString amountField(double value, int width, const char* what) const;
    QString centsField(qint64 cents, int width, const char* what) const;
    // The cents amount(w) writes of the value: what a total of the written amounts adds up, exactly.
    static qint64 amountCents(double value);

private:
    static std::optional<QString> centsText(qint64 cents, int width);
    [[noreturn]] void tooWide(const char* what, const QString& value, int width) const;

    QString m_owner;
    bool m_strict = false;
    QStringList* m_cuts = nullptr;
    QString m_text;
};

QString ymd(const QDate& d);

// An outlet's city and state. A blank state is read from a city written "name, ST" (longer than four
// characters: the state its last two, the city without its last four); a short city keeps its text
// and takes the distributor's state, or (`shortCityKeepsBlank`) leaves the state blank.
struct CityState {
    QString city;
    QString state;
    bool stateFromCity = false; // the state was read from the city's last two characters
};
CityState outletCityState(const QVariant& city, const QVariant& state, const QString& distributorState,
                          bool shortCityKeepsBlank = false);

// The file, then its listing; a listing that cannot be written takes the file away again. Both are
// reached from the data folder: the listing lies in it, and so does the output folder unless a site
// set one elsewhere (that one is opened as named), so a sub-folder of the data folder linked out of
// it is never written into.
void writeFileAndListing(const QString& fileName, const QStringList& file, const QString& listingName,
                         const QStringList& listing, const QString& dataFolder);

// The inventory status listing's first line: the time of the run and the week.
QString listingTitle(const QDateTime& now, const QDate& endDate);

} // namespace kx::manufacturers
