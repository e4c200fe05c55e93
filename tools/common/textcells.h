#pragma once
// Fixed-width text cells of the reports' rows and lists, and the order of a
// sorted list.
#include <QString>
#include <QStringList>

#include <vector>
#include <QStringView>

namespace tools {

// Exactly `width` characters: blank-padded on the right, or cut.
QString cell(QStringView text, int width);
// Blanks in front up to `width`. A longer text stays whole, so that a
// number never loses digits to its column.
QString rightAligned(QStringView text, int width);
// Blanks after up to `width`; a longer text stays whole.
QString padded(QStringView text, int width);
// A number item without its leading blank ("12", "-3", "2.5").
QString plainNumber(double value);

// The same cells appended to a row being built, without temporaries (the
// long reports build their rows this way).
void appendCell(QString &row, QStringView text, int width);
void appendRightAligned(QString &row, QStringView text, int width);
// A number item right-aligned in `width`.
void appendNumber(QString &row, double value, int width);

// The order of a sorted list box: by text regardless of case, then by case.
// (A sorted list box compares QString::compare(Qt::CaseInsensitive), then as
// written; this gives the same order faster.)
bool listLess(const QString &a, const QString &b);
void sortAsList(QStringList &lines);
// The rows of `lines` in that order.
std::vector<qsizetype> listOrder(const QStringList &lines);
// The first 16 characters of a line folded, in an order that agrees with
// listLess: lines of different keys stand in the order of their keys, lines
// of equal keys are compared whole (a report that sorts what it keeps
// instead of its rows orders them by the keys of their rows' starts).
struct ListKey {
    quint64 high = 0;
    quint64 low = 0;
    auto operator<=>(const ListKey &other) const = default;
};
constexpr int kListKeyLength = 16;
ListKey listKeyOf(QStringView line);

} // namespace tools
