// Where a page quotes a figure that has changed since (an allowance, a limit, an index
// value), today's figure stands beside it on the same page, in our own words. The table
// content/current_figures.json names each quoted figure, today's figure and the window
// that must show both; an edit that drops today's figure, or hides it where the quoted
// one shows, fails here.
#include "description/reader.h"
#include "support/suite.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace velmora;
using namespace velmora::description;

namespace {

const QString kContent = QStringLiteral(VELMORA_SOURCE_DIR "/content");

struct Figure {
    QString window;
    QString control;  // empty: anywhere in the window; else the control whose whole text is the quoted one
    QString quoted;
    QString today;
};

struct FigureTable {
    QList<Figure> figures;
    QString problem;
};

FigureTable readFigures(const QString& file) {
    FigureTable table;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        table.problem = file + ": cannot be read";
        return table;
    }
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(in.readAll(), &error);
    if (!json.isObject()) {
        table.problem = file + ": " + error.errorString();
        return table;
    }
    for (const QJsonValue& value : json.object().value("figures").toArray()) {
        const QJsonObject row = value.toObject();
        const Figure figure{row.value("window").toString(), row.value("control").toString(),
                            row.value("quoted").toString(), row.value("today").toString()};
        const QString shown = QString::fromUtf8(QJsonDocument(row).toJson(QJsonDocument::Compact));
        if (figure.window.isEmpty() || figure.quoted.isEmpty() || figure.today.isEmpty() ||
            figure.quoted == figure.today) {
            table.problem = file +
                            ": a row without window, quoted or today's figure, or with today's the same: " + shown;
            return table;
        }
        for (const Figure& other : std::as_const(table.figures)) {
            if (other.window == figure.window && other.control == figure.control && other.quoted == figure.quoted) {
                table.problem = file + ": a quoted figure listed twice: " + shown;
                return table;
            }
        }
        table.figures.append(figure);
    }
    if (table.figures.isEmpty())
        table.problem = file + ": no figures";
    return table;
}

// A control with the names of the controls on the way to it from the window (it
// included) that start hidden: it shows only once every one of them is shown.
struct Placed {
    const ResolvedControl* control;
    QSet<QString> hiddenOnTheWay;
};

void place(const QList<ResolvedControl>& controls, const QSet<QString>& hidden, QList<Placed>* placed) {
    for (const ResolvedControl& control : controls) {
        QSet<QString> here = hidden;
        if (!control.visible)
            here.insert(control.name);
        placed->append({&control, here});
        place(control.controls, here, placed);
    }
}

QStringList textsOf(const ResolvedControl& control) {
    QStringList texts = control.items;
    for (const QString& text : {control.caption, control.text}) {
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts;
}

bool holds(const ResolvedControl& control, const QString& words) {
    const QStringList texts = textsOf(control);
    return std::any_of(texts.begin(), texts.end(), [&](const QString& text) { return text.contains(words); });
}

// What keeps the window from showing today's figure beside the quoted one.
QStringList problemsOf(const Figure& figure, const ResolvedForm& form) {
    QList<Placed> placed;
    place(form.controls, {}, &placed);
    QList<Placed> quotedAt;
    QList<Placed> todayAt;
    for (const Placed& p : std::as_const(placed)) {
        if (figure.control.isEmpty() ? holds(*p.control, figure.quoted)
                                     : p.control->name == figure.control && textsOf(*p.control).contains(figure.quoted))
            quotedAt.append(p);
        if (holds(*p.control, figure.today))
            todayAt.append(p);
    }
    const QString where = figure.control.isEmpty() ? QString() : " in " + figure.control;
    if (quotedAt.isEmpty())
        return {QStringLiteral("%1: the quoted \"%2\" is not there%3").arg(form.name, figure.quoted, where)};
    if (todayAt.isEmpty())
        return {
            QStringLiteral("%1: \"%2\"%3 without today's \"%4\"").arg(form.name, figure.quoted, where, figure.today)};
    for (const Placed& q : std::as_const(quotedAt)) {
        for (const Placed& t : std::as_const(todayAt)) {
            if (q.hiddenOnTheWay.contains(t.hiddenOnTheWay))
                return {};
        }
    }
    return {QStringLiteral("%1: today's \"%2\" is hidden where \"%3\"%4 shows")
                .arg(form.name, figure.today, figure.quoted, where)};
}

Descriptions sourceDescriptions() {
    DescriptionPlaces places;
    places.contentRoot = kContent;
    places.programFolder = kContent + "/program_folder";
    return Descriptions(places);
}

// A window of the given controls, as a later edit of a page might leave it.
QByteArray windowOf(const QString& controls) {
    return R"({"client": [6000, 4000], "controls": [)" + controls.toUtf8() + "]}";
}

}  // namespace

class TestCurrentFigures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        table = readFigures(kContent + "/current_figures.json");
        QVERIFY2(table.problem.isEmpty(), qPrintable(table.problem));
    }

    void everyQuotedFigureShowsTodaysBesideIt_data() {
        QTest::addColumn<int>("row");
        for (qsizetype i = 0; i < table.figures.size(); ++i) {
            const Figure& figure = table.figures.at(i);
            QTest::addRow("%s %s \"%s\"", qPrintable(figure.window), qPrintable(figure.control),
                          qPrintable(figure.quoted.simplified()))
                << int(i);
        }
    }
    void everyQuotedFigureShowsTodaysBesideIt() {
        QFETCH(int, row);
        const Figure& figure = table.figures.at(row);
        const Result<ResolvedForm> read = readDescription(sourceDescriptions(), figure.window);
        QVERIFY2(read.ok(), qPrintable(read.error()));
        const QStringList problems = problemsOf(figure, *read);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The notes that give today's figures under the allowance tables say it in one way:
    // each opens with the same words, and no range of ages or figures ("51 - 70") is
    // written with a character a line may break at (a blank, a hyphen, a dash), so that
    // none is split over two lines at any size of the window.
    void theNotesOfTheAllowanceTablesReadAlike() {
        const Descriptions descriptions = sourceDescriptions();
        QStringList notes;
        for (const QString& name : descriptions.names()) {
            const Result<ResolvedForm> read = readDescription(descriptions, name);
            QVERIFY2(read.ok(), qPrintable(read.error()));
            QList<Placed> placed;
            place(read->controls, {}, &placed);
            for (const Placed& p : std::as_const(placed)) {
                if (p.control->name == QLatin1String("lblTodayNote"))
                    notes.append(name + ": " + textsOf(*p.control).join(' '));
            }
        }
        QVERIFY(!notes.isEmpty());
        // The words before the source the note names.
        static const QRegularExpression opening(QStringLiteral(": ([^(]*)\\("));
        static const QRegularExpression range(
            QStringLiteral("\\d[\\s\\x{2010}-\\x{2015}-]*[\\x{2010}-\\x{2015}-][\\s\\x{2010}-\\x{2015}-]*\\d"));
        static const QRegularExpression unbreakable(QStringLiteral("^\\d[\\x{00A0}\\x{2011}]+\\d$"));
        const QString first = opening.match(notes.first()).captured(1);
        QVERIFY2(!first.isEmpty(), qPrintable(notes.first()));
        for (const QString& note : std::as_const(notes)) {
            QVERIFY2(opening.match(note).captured(1) == first, qPrintable(note + "\n  opens unlike: " + first));
            for (auto it = range.globalMatch(note); it.hasNext();) {
                const QString found = it.next().captured();
                QVERIFY2(unbreakable.match(found).hasMatch(), qPrintable(note + "\n  breaks at: " + found));
            }
        }
    }

    // Windows as a later edit might leave them, against one row of the table.
    void aWindowWithoutTodaysFigureBesideTheQuotedFails_data() {
        QTest::addColumn<QString>("controls");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("problems");
        const QString quoted =
            R"({"kind": "label", "name": "Label10", "rect": [0, 0, 6000, 240], "caption": "Safe up to 350 mcg."})";
        const QString today =
            R"({"kind": "label", "name": "lblToday", "rect": [0, 240, 6000, 240], "caption": "Today: 2,000 mcg a day."})";
        const QString frameStart =
            R"({"kind": "frame", "name": "fraMore", "rect": [0, 600, 6000, 2000], "visible": false, "controls": [)";
        QTest::newRow("today's beside the quoted") << quoted + "," + today << "" << QStringList{};
        QTest::newRow("the quoted named by its control") << quoted + "," + today << "Label10" << QStringList{};
        QTest::newRow("today's dropped") << quoted << ""
                                         << QStringList{
                                                "frmFixture: \"Safe up to 350 mcg.\" without today's \"2,000 mcg\""};
        QTest::newRow("today's only in a frame that starts hidden")
            << quoted + "," + frameStart + today + "]}"
            << "" << QStringList{"frmFixture: today's \"2,000 mcg\" is hidden where \"Safe up to 350 mcg.\" shows"};
        QTest::newRow("today's hidden itself")
            << quoted + "," + QString(today).replace("\"rect\"", "\"visible\": false, \"rect\"") << ""
            << QStringList{"frmFixture: today's \"2,000 mcg\" is hidden where \"Safe up to 350 mcg.\" shows"};
        QTest::newRow("both in the frame that starts hidden") << frameStart + quoted + "," + today + "]}"
                                                              << "" << QStringList{};
        QTest::newRow("the quoted in a hidden frame, today's always shown")
            << frameStart + quoted + "]}," + today << "" << QStringList{};
        QTest::newRow("the quoted edited")
            << QString(quoted).replace("350", "400") + "," + today << ""
            << QStringList{"frmFixture: the quoted \"Safe up to 350 mcg.\" is not there"};
        QTest::newRow("the quoted moved to another control")
            << QString(quoted).replace("Label10", "Label11") + "," + today << "Label10"
            << QStringList{"frmFixture: the quoted \"Safe up to 350 mcg.\" is not there in Label10"};
    }
    void aWindowWithoutTodaysFigureBesideTheQuotedFails() {
        QFETCH(QString, controls);
        QFETCH(QString, control);
        QFETCH(QStringList, problems);
        const Result<ResolvedForm> read = parseDescription(sourceDescriptions(), windowOf(controls),
                                                           kContent + "/forms/tools/frmFixture.json");
        QVERIFY2(read.ok(), qPrintable(read.error()));
        QCOMPARE(problemsOf({"frmFixture", control, "Safe up to 350 mcg.", "2,000 mcg"}, *read), problems);
    }

    // A quoted cell of a table is matched whole: today's note does not stand in for it,
    // nor does a cell that only holds the figure among other words.
    void aQuotedCellIsMatchedWhole_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("found");
        QTest::newRow("the cell as quoted") << "5" << true;
        QTest::newRow("the cell changed") << "15" << false;
        QTest::newRow("the figure among other words") << "5 ug" << false;
    }
    void aQuotedCellIsMatchedWhole() {
        QFETCH(QString, cell);
        QFETCH(bool, found);
        const QString controls =
            QStringLiteral(R"({"kind": "label", "name": "lblVit3_12", "rect": [0, 0, 720, 405], "caption": "%1"}, )"
                           R"({"kind": "label", "name": "lblTodayNote", "rect": [0, 600, 6000, 500], )"
                           R"("caption": "vitamin D 15 ug a day, up from 5 ug"})")
                .arg(cell);
        const Result<ResolvedForm> read = parseDescription(sourceDescriptions(), windowOf(controls),
                                                           kContent + "/forms/tools/frmFixture.json");
        QVERIFY2(read.ok(), qPrintable(read.error()));
        const QStringList problems = problemsOf({"frmFixture", "lblVit3_12", "5", "vitamin D 15 ug a day"}, *read);
        QCOMPARE(problems.isEmpty(), found);
    }

private:
    FigureTable table;
};

VELMORA_TEST_GUILESS_MAIN(tst_current_figures, TestCurrentFigures)
#include "tst_current_figures.moc"
