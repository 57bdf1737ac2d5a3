/*
 * Gathers what the results window tells of the current class and turns it into first-person text.
 * factsOfCurrentClass reads the current Results row and looks the horse, judge and point text up
 * by number, leaving out any that is not found; describeClass then joins the facts that are
 * present into paragraphs, each separated by two carriage returns.
 */
#include "results/ClassDescription.h"

#include "base/Places.h"
#include "store/DataMod.h"

namespace {

// The results window turns each carriage return into a newline before showing the text.
const QString LineBreak = QStringLiteral("\r");
const QString Paragraph = QStringLiteral("\r\r");

// The name of the row numbered like the class's field, when that row exists.
std::optional<QString> nameOf(Table *list, const QVariant &number, const char *nameField) {
    if (number.isNull() || !list->findKey({number}))
        return std::nullopt;
    return list->asString(nameField);
}

std::optional<QString> pointsOf(TDataModule1 &data, int pointSystem, int place) {
    // A point-system number of 1 or less, a place of 0 or below, or a system not found in its list
    // gives no points line.
    if (pointSystem <= 1 || place <= 0 || !data.PointSystemsTable->findKey({pointSystem}))
        return std::nullopt;
    return data.PointsText(place);
}

} // namespace

ClassFacts factsOfCurrentClass(TDataModule1 &data) {
    Table *results = data.ResultsTable;
    if (results->isEmpty())
        return {};
    ClassFacts facts;
    facts.place = results->value("Place");
    facts.points = pointsOf(data, results->asInt("PointSystemNum"), results->asInt("Place"));
    facts.horse = nameOf(data.HorsesTable, results->value("HorseNum"), "Horse");
    facts.riders = results->asInt("NumRiders");
    facts.judge = nameOf(data.JudgesTable, results->value("JudgeNum"), "Judge");
    return facts;
}

QString describeClass(const ClassFacts &facts) {
    QString text;
    if (!facts.place.isNull()) {
        const int place = facts.place.toInt();
        text = place < 1 ? QStringLiteral("I ") + Places::DidNotPlaceText()
                         : QStringLiteral("I came in ") + Places::PlaceText(place);
    }
    if (facts.points)
        text += Paragraph + QStringLiteral("I got ") + *facts.points;
    if (facts.horse)
        text +=
            Paragraph + QStringLiteral("The Horse I was Riding on was") + LineBreak + *facts.horse;
    // A count of 1 takes the singular "There was ", 2 or more the plural, and 0 leaves the line
    // out.
    if (facts.riders > 0)
        text += Paragraph +
                (facts.riders == 1 ? QStringLiteral("There was ") : QStringLiteral("There were ")) +
                Places::RidersText(facts.riders);
    if (facts.judge)
        text +=
            Paragraph + QStringLiteral("The Judge for this Class was") + LineBreak + *facts.judge;
    return text;
}
