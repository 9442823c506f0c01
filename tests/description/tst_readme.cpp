// The description format's README teaches by example, so its examples must be the program's
// own: every file it names exists, every data list "FILE#KEY" it names is there, and every
// example block stands, line for line, in the file its paragraph names. A file that moves
// or changes under an example fails here, naming the README's line. The commands both
// READMEs give name build folders that the README's own commands make.
#include "support/suite.h"

#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString kRoot = QStringLiteral(VELMORA_SOURCE_DIR);
const QString kReadme = QStringLiteral("content/forms/README.md");

QStringList linesOf(const QString& path) {
    QFile file(kRoot + "/" + path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// A path of the repository written in backticks, without placeholders (NAME, AREA, ...).
bool isConcretePath(const QString& text) {
    static const QRegularExpression path(QStringLiteral("^(content|tests|src|devtools|scripts)/[A-Za-z0-9_./-]+$"));
    static const QRegularExpression placeholder(QStringLiteral("(^|/)(NAME|AREA|FILE|S|I)(/|\\.|$)"));
    return path.match(text).hasMatch() && !placeholder.match(text).hasMatch();
}

struct Block {
    int line = 0;       // of the opening fence, from 1
    QString file;       // the file the paragraph before it names last, or empty
    QStringList lines;  // the example
};

// Every fenced block of the README, with the last file the text above it names.
QList<Block> blocks(const QStringList& readme) {
    QList<Block> found;
    static const QRegularExpression named(QStringLiteral("`([^`]+)`"));
    QString lastNamed;
    for (int i = 0; i < readme.size(); ++i) {
        if (!readme[i].startsWith(QLatin1String("```"))) {
            for (const QRegularExpressionMatch& m : named.globalMatch(readme[i])) {
                if (isConcretePath(m.captured(1)))
                    lastNamed = m.captured(1);
            }
            continue;
        }
        Block block{i + 1, lastNamed, {}};
        for (++i; i < readme.size() && !readme[i].startsWith(QLatin1String("```")); ++i)
            block.lines.append(readme[i]);
        found.append(block);
        lastNamed.clear();
    }
    return found;
}

// The build folders the README's commands make (`-B build/NAME` in the scripts it names),
// with whether each builds the test suites.
QHash<QString, bool> buildFolders() {
    QHash<QString, bool> folders;
    static const QRegularExpression configure(QStringLiteral("cmake -S \\. -B (build/[A-Za-z0-9_-]+)(.*)$"));
    for (const QString& script : {QStringLiteral("scripts/test.sh"), QStringLiteral("scripts/run.sh")}) {
        for (const QString& line : linesOf(script)) {
            const QRegularExpressionMatch m = configure.match(line);
            if (m.hasMatch())
                folders.insert(m.captured(1), !m.captured(2).contains(QLatin1String("-DVELMORA_TESTS=OFF")));
        }
    }
    return folders;
}

}  // namespace

class TestReadme : public QObject {
    Q_OBJECT

private slots:
    void everyPathItNamesExists() {
        const QStringList readme = linesOf(kReadme);
        QVERIFY(!readme.isEmpty());
        static const QRegularExpression named(QStringLiteral("`([^`]+)`"));
        static const QRegularExpression list(QStringLiteral("\"([a-z_]+/[A-Za-z0-9_./-]+\\.json)#([A-Za-z0-9_]+)\""));
        for (int i = 0; i < readme.size(); ++i) {
            const QString where = QStringLiteral("%1:%2: ").arg(kReadme).arg(i + 1);
            for (const QRegularExpressionMatch& m : named.globalMatch(readme[i])) {
                const QString path = m.captured(1);
                if (isConcretePath(path))
                    QVERIFY2(QFileInfo::exists(kRoot + "/" + path), qPrintable(where + path + " does not exist"));
            }
            for (const QRegularExpressionMatch& m : list.globalMatch(readme[i])) {
                QFile data(kRoot + "/content/" + m.captured(1));
                QVERIFY2(data.open(QIODevice::ReadOnly), qPrintable(where + "no data file content/" + m.captured(1)));
                QVERIFY2(QJsonDocument::fromJson(data.readAll()).object().contains(m.captured(2)),
                         qPrintable(where + "no list " + m.captured(2) + " in content/" + m.captured(1)));
            }
        }
    }

    // A block of JSON or text is cut from the file named above it: each of its lines stands
    // in that file as written (a line cut from the middle of a list may drop its comma).
    void everyExampleIsCutFromItsFile() {
        const QList<Block> all = blocks(linesOf(kReadme));
        QVERIFY(!all.isEmpty());
        for (const Block& block : all) {
            const QString where = QStringLiteral("%1:%2: ").arg(kReadme).arg(block.line);
            // Command lines show how to run the tools; they are not cut from a file.
            if (block.lines.value(0).startsWith(QLatin1String("build/")) ||
                block.lines.value(0).startsWith(QLatin1String("QT_QPA_PLATFORM")))
                continue;
            QVERIFY2(!block.file.isEmpty(), qPrintable(where + "an example that names no file it is cut from"));
            const QStringList file = linesOf(block.file);
            for (const QString& line : block.lines) {
                QString comma = line;
                comma.append(QLatin1Char(','));
                QVERIFY2(file.contains(line) || file.contains(comma),
                         qPrintable(where + "\"" + line + "\" is not in " + block.file));
            }
        }
    }

    // A contributor runs the commands as written after the README's test command: each
    // build folder they name is one that command makes, with the suites where they run one.
    void everyCommandNamesAFolderTheScriptsMake_data() {
        QTest::addColumn<QString>("readme");
        QTest::newRow("the program's") << QStringLiteral("README.md");
        QTest::newRow("the descriptions'") << kReadme;
    }
    void everyCommandNamesAFolderTheScriptsMake() {
        QFETCH(QString, readme);
        const QHash<QString, bool> folders = buildFolders();
        QVERIFY2(folders.contains(QStringLiteral("build/asan")), "scripts/test.sh configures no build/asan");
        const QStringList lines = linesOf(readme);
        QVERIFY(!lines.isEmpty());
        static const QRegularExpression named(QStringLiteral("(?<![A-Za-z0-9_/.-])(build/[A-Za-z0-9_-]+)(/\\S*)?"));
        int seen = 0;
        for (int i = 0; i < lines.size(); ++i) {
            for (const QRegularExpressionMatch& m : named.globalMatch(lines[i])) {
                ++seen;
                const QString where = QStringLiteral("%1:%2: ").arg(readme).arg(i + 1);
                const QString folder = m.captured(1);
                QVERIFY2(folders.contains(folder), qPrintable(where + folder + " is made by no command of the README"));
                const bool runsSuites = m.captured(2).startsWith(QLatin1String("/tests/")) ||
                                        lines[i].contains(QLatin1String("ctest --test-dir ") + folder);
                QVERIFY2(!runsSuites || folders.value(folder),
                         qPrintable(where + folder + " is built without the test suites"));
            }
        }
        QVERIFY2(seen > 0, qPrintable(readme + " names no build folder"));
    }

    // A command that runs one function of a suite by its folder's test program
    // ("build/asan/tests/app/app_tests tst_windows -v2 someFunction") names a suite of that
    // folder and, after Qt Test's options, a test function the suite has.
    void everyOneFunctionCommandNamesAFunctionOfItsSuite() {
        static const QRegularExpression command(
            QStringLiteral("build/[A-Za-z0-9_-]+/tests/([a-z_]+)/\\1_tests +(tst_[A-Za-z0-9_]+)((?: +\\S+)*)"));
        int functionsNamed = 0;
        for (const QString& readme : {QStringLiteral("README.md"), kReadme}) {
            const QStringList lines = linesOf(readme);
            QVERIFY(!lines.isEmpty());
            for (int i = 0; i < lines.size(); ++i) {
                const QRegularExpressionMatch m = command.match(lines[i]);
                if (!m.hasMatch())
                    continue;
                const QString where = QStringLiteral("%1:%2: ").arg(readme).arg(i + 1);
                const QString suite = QStringLiteral("tests/%1/%2.cpp").arg(m.captured(1), m.captured(2));
                const QString source = linesOf(suite).join(QLatin1Char('\n'));
                QVERIFY2(!source.isEmpty(), qPrintable(where + "no suite " + suite));
                // Qt Test's options start with "-" ("-v2", "-o FILE,txt" takes the word after it);
                // what is left names functions.
                QStringList words = m.captured(3).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                QStringList functions;
                for (int w = 0; w < words.size(); ++w) {
                    if (words[w] == QLatin1String("-o") || words[w] == QLatin1String("-maxwarnings"))
                        ++w;
                    else if (!words[w].startsWith(QLatin1Char('-')))
                        functions.append(words[w].section(QLatin1Char(':'), 0, 0));
                }
                for (const QString& function : std::as_const(functions)) {
                    const QRegularExpression slot(
                        QStringLiteral("\\bvoid %1\\(\\)").arg(QRegularExpression::escape(function)));
                    QVERIFY2(slot.match(source).hasMatch(),
                             qPrintable(where + suite + " has no test function " + function));
                    ++functionsNamed;
                }
            }
        }
        QVERIFY2(functionsNamed > 0, "the READMEs show no command that runs one test function");
    }

    // A picture a command of the READMEs draws goes where git does not look (a build folder,
    // which .gitignore leaves out, or the temporary folder), not into the source tree a
    // contributor then commits.
    void everyPictureACommandDrawsLiesOutsideTheSources() {
        static const QRegularExpression grab(QStringLiteral("--grab +(\\S+)"));
        int pictures = 0;
        for (const QString& readme : {QStringLiteral("README.md"), kReadme}) {
            const QStringList lines = linesOf(readme);
            for (int i = 0; i < lines.size(); ++i) {
                const QRegularExpressionMatch m = grab.match(lines[i]);
                if (!m.hasMatch() || lines[i].contains(QLatin1String("`--grab")))
                    continue;
                const QString path = m.captured(1);
                QVERIFY2(
                    path.startsWith(QLatin1String("build/")) || path.startsWith(QLatin1String("/tmp/")),
                    qPrintable(
                        QStringLiteral("%1:%2: %3 is written into the source tree").arg(readme).arg(i + 1).arg(path)));
                ++pictures;
            }
        }
        QVERIFY(pictures > 0);
    }

    // Adding a page is explained beside the descriptions; the program's README leads there.
    void theProgramsReadmeLeadsToTheDescriptions() {
        QVERIFY(linesOf(QStringLiteral("README.md")).join(QLatin1Char('\n')).contains(QLatin1String("`") + kReadme));
    }
};

VELMORA_TEST_GUILESS_MAIN(tst_readme, TestReadme)
#include "tst_readme.moc"
