// The benchmark: the program's figures beside baselines that do the same work bare, on the same
// data in the same run. Program and baseline runs alternate so machine noise hits both; the
// table shows medians. No figure fails the run: the exit status is 0 unless the bench could
// not run at all.
#include "Processes.h"
#include "ProgramSession.h"

#include "framework/ComboBox.h"
#include "framework/Database.h"
#include "framework/EditField.h"
#include "framework/PushButton.h"
#include "framework/StaticText.h"
#include "lookup/GeoIP.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>

namespace {

struct Options {
    QString csv;
    QString work; // scratch folder; a temporary one when not given
    QString json;
    int runs = 11; // a lookup takes milliseconds: enough runs that one slow moment moves no median
    int importRuns = 7;
    int startupRuns = 21; // a process start varies more than a lookup
    int coldRuns = 7;
    QString sqliteShell = QStringLiteral("sqlite3");
    QStringList only; // figure titles to run; all when empty
    int cpu = -1;     // the one CPU the bench and its children run on; -1: the one the bench starts on
};

// One line of the table.
struct Figure {
    QString name;
    QString unit; // of program and baseline
    int runs = 0;
    double program = 0; // medians
    double baseline = 0;
    double target = 0;         // the ceiling of program / baseline (none when 0) ...
    bool overBaseline = false; // ... or of program - baseline, in the unit
    QString note;

    double ratio() const { return program / baseline; }
    // A figure without a target is there for information.
    bool hasTarget() const { return target > 0; }
    bool met() const { return overBaseline ? program - baseline <= target : ratio() <= target; }
    QString targetText() const {
        if (!hasTarget())
            return {};
        return overBaseline ? QStringLiteral("<= +%1 %2").arg(target).arg(unit) : QStringLiteral("<= %1x").arg(target);
    }
    QString metText() const { return hasTarget() ? QString::fromLatin1(met() ? "yes" : "NO") : QString(); }
};

[[noreturn]] void fail(const QString& why) { throw std::runtime_error(why.toStdString()); }

using Clock = std::chrono::steady_clock;

template <class F> double timedMs(F&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Samples {
    std::vector<double> program, baseline;
};

// Runs each path once untimed when asked, then both alternately, swapping which goes first
// every round, so a slow moment of the machine hits both alike.
Samples interleave(int runs, const std::function<double()>& program, const std::function<double()>& baseline,
                   bool warmUp = true) {
    if (warmUp) {
        program();
        baseline();
    }
    Samples s;
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) {
            s.program.push_back(program());
            s.baseline.push_back(baseline());
        } else {
            s.baseline.push_back(baseline());
            s.program.push_back(program());
        }
    }
    return s;
}

// Runs every path once untimed when asked, then all of them in turn, starting each round with
// the next one, so a slow moment of the machine hits each alike. One list of times per path.
std::vector<std::vector<double>> rotate(int runs, const std::vector<std::function<double()>>& paths,
                                        bool warmUp = true) {
    if (warmUp)
        for (const auto& path : paths)
            path();
    std::vector<std::vector<double>> times(paths.size());
    for (int i = 0; i < runs; ++i)
        for (size_t k = 0; k < paths.size(); ++k) {
            const size_t at = (size_t(i) + k) % paths.size();
            times[at].push_back(paths[at]());
        }
    return times;
}

Figure figure(const QString& name, const Samples& s, double target, const QString& note = {}) {
    return {name, QStringLiteral("ms"), int(s.program.size()), median(s.program), median(s.baseline), target, false,
            note};
}

// The connection the baselines use, beside the program's own to the same file.
using Connection = SqliteHandle;

// Like the program's, the connection is used by one thread and takes no lock per call.
Connection openBare(const QString& path, int flags = SQLITE_OPEN_READWRITE) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    Connection db(raw);
    if (rc != SQLITE_OK)
        fail(QStringLiteral("cannot open %1: %2").arg(path, QString::fromUtf8(sqlite3_errstr(rc))));
    return db;
}

struct BareResult {
    qint64 rows = 0;
    qint64 first = 0; // the first row's first column as a number
    size_t bytes = 0; // of all the texts read
};

// One statement as bare as the C API allows: prepare, bind, step every row reading each
// column's text (the least any caller showing the rows must do), finalize.
BareResult runBare(sqlite3* db, const QByteArray& sql, const std::optional<QByteArray>& bound = std::nullopt) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &raw, nullptr) != SQLITE_OK)
        fail(QStringLiteral("%1: %2").arg(QString::fromUtf8(sql), QString::fromUtf8(sqlite3_errmsg(db))));
    const StatementHandle finalizer(raw);
    sqlite3_stmt* const statement = raw;
    if (bound)
        sqlite3_bind_text(statement, 1, bound->constData(), int(bound->size()), SQLITE_TRANSIENT);
    BareResult result;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        if (result.rows++ == 0)
            result.first = sqlite3_column_int64(statement, 0);
        for (int c = 0; c < columns; ++c)
            if (sqlite3_column_text(statement, c))
                result.bytes += size_t(sqlite3_column_bytes(statement, c));
    }
    return result;
}

QString firstText(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int prepared = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    const StatementHandle statement(raw);
    if (prepared != SQLITE_OK || sqlite3_step(raw) != SQLITE_ROW)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(raw, 0)));
}

QString dotted(qint64 n) {
    return QStringLiteral("%1.%2.%3.%4").arg(n >> 24).arg((n >> 16) & 255).arg((n >> 8) & 255).arg(n & 255);
}

QString fileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Lets the rows a fill appended reach their views, as the event loop would after a click.
void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// What the figures share: options, the scratch folder, the database the program imported,
// and the program started in-process on it.
class Bench {
public:
    explicit Bench(Options o) : options(std::move(o)) {}

    Options options;
    QString filledFolder; // the data folder of the first import the program made

    QString scratch(const QString& name) {
        const QString path = QDir(options.work).filePath(QStringLiteral("%1-%2").arg(name).arg(++m_made));
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        return path;
    }
    QString filledDatabase() const { return QDir(filledFolder).filePath(QStringLiteral("countryIPdb.rsd")); }
    QString tool(const QString& name) const { return QDir(QCoreApplication::applicationDirPath()).filePath(name); }

    ProgramSession& session() {
        if (!m_session) {
            if (filledFolder.isEmpty())
                fail(QStringLiteral("no imported database to look up in"));
            m_session = std::make_unique<ProgramSession>(filledFolder);
            settle();
        }
        return *m_session;
    }
    sqlite3* bare() {
        if (!m_bare)
            m_bare = openBare(filledDatabase());
        return m_bare.get();
    }
    // For a note: the messages the program showed since the last call. A lookup that shows one
    // went wrong, and its figure means little.
    QString newMessages() {
        const QStringList& all = session().dialogs().messages;
        const QStringList fresh = all.mid(m_seenMessages);
        m_seenMessages = int(all.size());
        return fresh.isEmpty() ? QString() : QStringLiteral("; the program said: ") + fresh.join(QStringLiteral(" | "));
    }

private:
    int m_made = 0;
    int m_seenMessages = 0;
    std::unique_ptr<ProgramSession> m_session;
    Connection m_bare;
};

// ---- The figures, one function each ----

const char* const kCreateTable = "CREATE TABLE ips(bi VarChar, bn Integer, c VarChar, cc VarChar, ei VarChar, "
                                 "en Integer, id Integer, PRIMARY KEY(id))";
// The table the shell's direct .import fills: the same columns in the file's order, so each
// line goes straight in, with the rowid (the line number, in an empty table) as the id; ips's
// own id is an alias of its rowid.
const char* const kDirectTable =
    "CREATE TABLE ips(bi VarChar, ei VarChar, bn Integer, en Integer, cc VarChar, c VarChar)";
const char* const kSignature = "SELECT count(*) || ' ' || total(bn) || ' ' || total(en) || ' ' || max(rowid) || ' ' || "
                               "count(DISTINCT c) || ' ' || total(length(bi) + length(ei) + length(cc) + length(c)) "
                               "FROM ips";

QString writeScript(Bench& b, const QString& name, const QString& text) {
    const QString path = QDir(b.options.work).filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.arg(b.options.csv).toUtf8()) < 0)
        fail(QStringLiteral("cannot write %1").arg(path));
    return path;
}

std::vector<Figure> importFigures(Bench& b) {
    // The sqlite3 shell fills the same schema: the CSV into a six-column temporary table,
    // then into ips with the line number as id, then the country index.
    const QString script =
        writeScript(b, QStringLiteral("shell-import.sql"),
                    QStringLiteral("CREATE TEMP TABLE tmp(bi, ei, bn, en, cc, c);\n"
                                   ".import --csv '%1' tmp\n"
                                   "INSERT INTO ips(bi,ei,bn,en,cc,c,id) SELECT bi,ei,bn,en,cc,c,rowid FROM tmp;\n"
                                   "CREATE INDEX if not exists country ON ips ('c');\n"));
    // The shell's own direct import, as the floor program does it: one transaction, the rows
    // straight into the table, the index, the commit.
    const QString directScript = writeScript(b, QStringLiteral("shell-direct-import.sql"),
                                             QStringLiteral("BEGIN;\n"
                                                            ".import --csv '%1' ips\n"
                                                            "CREATE INDEX if not exists country ON ips ('c');\n"
                                                            "COMMIT;\n"));

    std::vector<double> idleMiB, peakMiB;
    QString messages;
    bool resetAtIdle = true;
    QStringList childCpus; // the CPUs the import children were allowed, when not the bench's one
    auto program = [&] {
        const QString folder = b.scratch(QStringLiteral("program-import"));
        const ProcessRun run = runProcess({QCoreApplication::applicationFilePath().toStdString(), "--import-child",
                                           b.options.csv.toStdString(), folder.toStdString()});
        const QString out = QString::fromStdString(run.out);
        const QRegularExpressionMatch m =
            QRegularExpression(
                QStringLiteral("import_ms=(\\S+) idle_kib=(\\d+) peak_kib=(\\d+) reset=(\\d) cpus=(\\S+)"))
                .match(out);
        if (run.status != 0 || !m.hasMatch())
            fail(QStringLiteral("the import child failed (status %1): %2 %3")
                     .arg(run.status)
                     .arg(out, QString::fromStdString(run.err)));
        const QStringList said = out.split(u'\n').filter(QRegularExpression(QStringLiteral("^message: ")));
        if (!said.isEmpty())
            messages = said.join(QStringLiteral(" | "));
        resetAtIdle = resetAtIdle && m.captured(4) == u"1";
        if (m.captured(5) != QString::number(b.options.cpu) && !childCpus.contains(m.captured(5)))
            childCpus << m.captured(5);
        idleMiB.push_back(m.captured(2).toDouble() / 1024);
        peakMiB.push_back(m.captured(3).toDouble() / 1024);
        if (b.filledFolder.isEmpty())
            b.filledFolder = folder; // the first import serves the lookups
        else
            QDir(folder).removeRecursively();
        return m.captured(1).toDouble();
    };

    // Each baseline's first database is kept to be compared with the program's; the others go.
    struct Baseline {
        QString name;
        QString database;
    };
    Baseline shellRun{QStringLiteral("shell"), {}}, minimalRun{QStringLiteral("minimal program"), {}},
        directRun{QStringLiteral("direct .import"), {}};
    auto keepFirst = [](Baseline& baseline, const QString& database) {
        if (baseline.database.isEmpty())
            baseline.database = database;
        else
            QFileInfo(database).dir().removeRecursively();
    };
    auto runShell = [&](Baseline& baseline, const char* createTable, const QString& withScript) {
        const QString database = QDir(b.scratch(QStringLiteral("shell-import"))).filePath(QStringLiteral("shell.db"));
        sqlite3_exec(openBare(database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE).get(), createTable, nullptr,
                     nullptr, nullptr);
        const ProcessRun run = runProcess({b.options.sqliteShell.toStdString(), "-bail", database.toStdString()}, {},
                                          withScript.toStdString());
        if (run.status != 0 || !run.err.empty())
            fail(QStringLiteral("the sqlite3 shell failed (status %1): %2")
                     .arg(run.status)
                     .arg(QString::fromStdString(run.err)));
        keepFirst(baseline, database);
        return run.ms;
    };
    auto shell = [&] { return runShell(shellRun, kCreateTable, script); };
    auto direct = [&] { return runShell(directRun, kDirectTable, directScript); };
    auto minimal = [&] {
        // The floor program makes its database and table itself, untimed, as the program's start-up does.
        const QString database =
            QDir(b.scratch(QStringLiteral("minimal-import"))).filePath(QStringLiteral("minimal.db"));
        const ProcessRun run = runProcess({b.tool(QStringLiteral("minimal_import")).toStdString(),
                                           b.options.csv.toStdString(), database.toStdString()});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("import_ms=(\\S+)")).match(QString::fromStdString(run.out));
        if (run.status != 0 || !m.hasMatch())
            fail(QStringLiteral("minimal_import failed (status %1): %2")
                     .arg(run.status)
                     .arg(QString::fromStdString(run.err)));
        keepFirst(minimalRun, database);
        return m.captured(1).toDouble();
    };
    // All four in turn, each round starting with the next one.
    const std::vector<std::vector<double>> t = rotate(b.options.importRuns, {program, shell, minimal, direct});
    // The warm-up's memory is not a sample.
    idleMiB.erase(idleMiB.begin());
    peakMiB.erase(peakMiB.begin());

    const QString ours = firstText(openBare(b.filledDatabase()).get(), kSignature);
    auto checked = [&](Baseline& baseline) {
        const QString theirs = firstText(openBare(baseline.database).get(), kSignature);
        QFileInfo(baseline.database).dir().removeRecursively();
        return ours == theirs
                   ? QString()
                   : QStringLiteral("WARNING: the tables differ: program %1, %2 %3. ").arg(ours, baseline.name, theirs);
    };
    QString note = checked(shellRun) + QStringLiteral("rows: %1").arg(ours.section(u' ', 0, 0));
    if (!childCpus.isEmpty())
        note += QStringLiteral("; WARNING: the import child ran on CPUs %1, not on CPU %2")
                    .arg(childCpus.join(QStringLiteral(" and ")))
                    .arg(b.options.cpu);
    if (!messages.isEmpty())
        note += QStringLiteral("; the program said: ") + messages;

    Figure memory{QStringLiteral("Import: peak memory vs idle"),
                  QStringLiteral("MiB"),
                  int(peakMiB.size()),
                  median(peakMiB),
                  median(idleMiB),
                  32,
                  true,
                  resetAtIdle ? QStringLiteral("VmHWM after the import vs at idle (high-water mark reset at idle)")
                              : QStringLiteral("VmHWM after the import vs before it (the start-up's peak: the "
                                               "high-water mark could not be reset)")};
    return {figure(QStringLiteral("Import: updatedb vs sqlite3 shell"), {t[0], t[1]}, 0.75, note),
            figure(QStringLiteral("Import: updatedb vs minimal C program"), {t[0], t[2]}, 0,
                   checked(minimalRun) + QStringLiteral("for information: minimal_import, from opening the file to "
                                                        "its COMMIT, timed inside its process as updatedb is")),
            figure(QStringLiteral("Import: updatedb vs shell's direct .import"), {t[0], t[3]}, 0,
                   checked(directRun) + QStringLiteral("for information: BEGIN, .import --csv straight into the "
                                                       "table, the index, COMMIT; the whole shell process")),
            memory};
}

std::vector<Figure> singleLookup(Bench& b) {
    ui::Window1& w = b.session().window();
    // The middle address of the block in the middle of the data.
    const qint64 n =
        firstText(b.bare(), "SELECT (bn + en) / 2 FROM ips WHERE id = (SELECT max(id) / 2 FROM ips)").toLongLong();
    const QString address = dotted(n);
    const QByteArray sql =
        "select * from ips Where bn <= " + QByteArray::number(n) + " AND en >= " + QByteArray::number(n);

    w.EditField1().SetText(address);
    PushButton& button = w.PushButton1();
    const Samples s = interleave(
        b.options.runs,
        [&] {
            const double ms = timedMs([&] { button.Push(); });
            settle();
            return ms;
        },
        [&] { return timedMs([&] { runBare(b.bare(), sql); }); });
    return {figure(QStringLiteral("Single lookup: Lookup IP vs bare SQL"), s, 1.2,
                   QStringLiteral("%1 -> %2%3").arg(address, w.StaticText6().Text(), b.newMessages()))};
}

std::vector<Figure> rangeLookup(Bench& b) {
    ui::Window1& w = b.session().window();
    const QString beginIp = w.EditField3().Text();
    const QString endIp = w.EditField4().Text();
    const QByteArray endN = QByteArray::number(qint64(GeoIP::addressNumber(endIp)));
    const QByteArray beginN = QByteArray::number(qint64(GeoIP::addressNumber(beginIp)));
    PushButton& button = w.PushButton2();
    StaticText& qtime = w.qtime();

    std::vector<double> shown; // seconds as the label shows them
    qint64 countries = 0;
    const Samples s = interleave(
        b.options.runs,
        [&] {
            button.Push();
            const double ms = (GeoIP::timestop - GeoIP::timestart) / 1000;
            shown.push_back(
                QRegularExpression(QStringLiteral("([0-9.]+) secs")).match(qtime.Text()).captured(1).toDouble());
            settle();
            return ms;
        },
        [&] {
            return timedMs([&] {
                const qint64 endRow =
                    runBare(b.bare(), "select id from ips Where bn <= " + endN + " AND en >= " + endN).first;
                const qint64 beginRow =
                    runBare(b.bare(), "select id from ips Where bn <= " + beginN + " AND en >= " + beginN).first;
                countries =
                    runBare(b.bare(), "select c, count(c) from ips Where id <= " + QByteArray::number(endRow) +
                                          " AND id >= " + QByteArray::number(beginRow) + " Group By c Order by c ASC")
                        .rows;
            });
        });
    shown.erase(shown.begin());
    return {figure(QStringLiteral("Range lookup: dostack vs 3 statements"), s, 1.2,
                   QStringLiteral("%1 to %2: %3 countries; qtime showed %4 s (median)%5")
                       .arg(beginIp, endIp)
                       .arg(countries)
                       .arg(median(shown), 0, 'f', 4)
                       .arg(b.newMessages()))};
}

std::vector<Figure> countryLookup(Bench& b) {
    ui::Window1& w = b.session().window();
    const QString country = firstText(b.bare(), "SELECT c FROM ips GROUP BY c ORDER BY count(*) DESC, c LIMIT 1");
    w.Combo1().SetText(country);
    PushButton& button = w.PushButton4();
    qint64 blocks = 0;
    const Samples s = interleave(
        b.options.runs,
        [&] {
            button.Push();
            const double ms = (GeoIP::timestop - GeoIP::timestart) / 1000;
            settle();
            return ms;
        },
        [&] {
            return timedMs(
                [&] { blocks = runBare(b.bare(), "SELECT bi,ei FROM ips where c=?", country.toUtf8()).rows; });
        });
    // The default 400,000 lines, and up to ten times that, where the result is ten times larger.
    const double target = firstText(b.bare(), "select count(*) from ips").toLongLong() > 400000 ? 1.2 : 1.15;
    return {figure(QStringLiteral("Country lookup: findbycountry vs bare"), s, target,
                   QStringLiteral("%1: %2 blocks, EditField6 shows %3%4")
                       .arg(country)
                       .arg(blocks)
                       .arg(w.EditField6().Text(), b.newMessages()))};
}

std::vector<Figure> countryBoxRefill(Bench& b) {
    ui::Window1& w = b.session().window();
    qint64 countries = 0;
    const Samples s = interleave(
        b.options.runs,
        [&] {
            const double ms = timedMs([&] { w.Combo1_GotFocus(); });
            settle();
            return ms;
        },
        [&] { return timedMs([&] { countries = runBare(b.bare(), "SELECT distinct c FROM ips order by c").rows; }); });
    return {figure(QStringLiteral("Country box refill: Combo1_GotFocus vs bare"), s, 1.5,
                   QStringLiteral("%1 countries, the box lists %2%3")
                       .arg(countries)
                       .arg(w.Combo1().ListCount())
                       .arg(b.newMessages()))};
}

std::vector<Figure> startup(Bench& b) {
    // A home whose data folder holds the filled database, so the Open event connects to it.
    const QString home = b.scratch(QStringLiteral("startup-home"));
    const QString dataHome = QDir(home).filePath(QStringLiteral(".local/share"));
    const QString database = QDir(dataHome).filePath(QStringLiteral("Tallowmere/countryIPdb.rsd"));
    QDir().mkpath(QFileInfo(database).path());
    if (!QFile::copy(b.filledDatabase(), database))
        fail(QStringLiteral("cannot copy the database to %1").arg(database));
    const qint64 size = QFileInfo(database).size();

    const std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen", "HOME=" + home.toStdString(),
                                          "XDG_DATA_HOME=" + dataHome.toStdString()};
    auto launch = [&](const QString& name, bool cold) {
        if (cold)
            dropPageCache();
        const ProcessRun run = runProcess({b.tool(name).toStdString()}, env, {}, 60);
        if (run.status != 0)
            fail(QStringLiteral("%1 failed (status %2): %3")
                     .arg(name)
                     .arg(run.status)
                     .arg(QString::fromStdString(run.err)));
        return run.ms;
    };
    // Three programs each round: ours, the same window written directly against Qt (the target's
    // baseline), and an empty window (for information: it draws no text, so it shows what fonts
    // and glyphs cost any window with text).
    const std::vector<QString> programs = {QStringLiteral("startup_probe"), QStringLiteral("plain_qt_window"),
                                           QStringLiteral("bare_qt_window")};
    auto measure = [&](int runs, bool cold) {
        std::vector<std::function<double()>> paths;
        for (const QString& name : programs)
            paths.push_back([&launch, name, cold] { return launch(name, cold); });
        const std::vector<std::vector<double>> t = rotate(runs, paths, !cold);
        return std::pair{Samples{t[0], t[1]}, Samples{t[0], t[2]}};
    };
    std::vector<Figure> figures;
    const auto [warmPlain, warmEmpty] = measure(b.options.startupRuns, false);
    const QString checked = QFileInfo(database).size() == size
                                ? QStringLiteral("on the %1 MB database the import made").arg(size / 1e6, 0, 'f', 1)
                                : QStringLiteral("WARNING: the database file changed size during start-up");
    figures.push_back(
        figure(QStringLiteral("Start-up, warm cache: probe vs plain Qt"), warmPlain, 1.1,
               QStringLiteral("whole processes, to the first idle after the window was painted; ") + checked));
    figures.push_back(figure(QStringLiteral("Start-up, warm cache: probe vs empty window"), warmEmpty, 0,
                             QStringLiteral("for information: the empty window draws no text")));
    if (b.options.coldRuns > 0 && dropPageCache()) {
        const auto [coldPlain, coldEmpty] = measure(b.options.coldRuns, true);
        figures.push_back(figure(QStringLiteral("Start-up, cold cache: probe vs plain Qt"), coldPlain, 1.1,
                                 QStringLiteral("page cache dropped before each run")));
        figures.push_back(figure(QStringLiteral("Start-up, cold cache: probe vs empty window"), coldEmpty, 0,
                                 QStringLiteral("for information")));
    } else {
        figures.front().note += QStringLiteral("; cold cache skipped (dropping the page cache is not permitted)");
    }
    QDir(home).removeRecursively();
    return figures;
}

struct FigureStep {
    const char* title;
    std::vector<Figure> (*run)(Bench&);
};

// In table order. The import comes first: its database serves the lookups and the start-up.
const FigureStep kFigures[] = {
    {"import", importFigures},         {"single lookup", singleLookup},          {"range lookup", rangeLookup},
    {"country lookup", countryLookup}, {"country box refill", countryBoxRefill}, {"start-up", startup},
};

// ---- Output ----

// cores: as nproc counts, the processors the bench could run on before it pinned itself.
QString machine(size_t cores) {
    QString cpu = QStringLiteral("unknown CPU");
    for (const QString& line : fileText(QStringLiteral("/proc/cpuinfo")).split(u'\n'))
        if (line.startsWith(QStringLiteral("model name"))) {
            cpu = line.section(u':', 1).trimmed();
            break;
        }
    return QStringLiteral("%1 cores (nproc), %2, %3; Qt %4, SQLite %5")
        .arg(cores)
        .arg(cpu, QSysInfo::prettyProductName(), QString::fromLatin1(qVersion()),
             QString::fromLatin1(sqlite3_libversion()));
}

void printTable(const std::vector<Figure>& figures) {
    std::printf("%-46s %4s %12s %12s %11s %13s  %s\n", "figure", "runs", "program", "baseline", "ratio", "target",
                "met");
    for (const Figure& f : figures) {
        const QString ratio = f.overBaseline ? QStringLiteral("%1%2 %3")
                                                   .arg(f.program >= f.baseline ? "+" : "")
                                                   .arg(f.program - f.baseline, 0, 'f', 1)
                                                   .arg(f.unit)
                                             : QStringLiteral("%1x").arg(f.ratio(), 0, 'f', 2);
        std::printf("%-46s %4d %9.*f %-2s %9.*f %-2s %11s %13s  %s\n", qPrintable(f.name), f.runs,
                    f.program < 10 ? 3 : 1, f.program, qPrintable(f.unit), f.baseline < 10 ? 3 : 1, f.baseline,
                    qPrintable(f.unit), qPrintable(ratio), qPrintable(f.hasTarget() ? f.targetText() : "-"),
                    qPrintable(f.metText()));
    }
    std::printf("\nnotes:\n");
    for (const Figure& f : figures)
        if (!f.note.isEmpty())
            std::printf("  %s: %s\n", qPrintable(f.name), qPrintable(f.note));
    std::fflush(stdout);
}

bool writeJson(const QString& path, const std::vector<Figure>& figures, int cpu) {
    QJsonArray rows;
    for (const Figure& f : figures) {
        QJsonObject row{{"name", f.name},
                        {"cpu", cpu},
                        {"unit", f.unit},
                        {"runs", f.runs},
                        {"program", f.program},
                        {"baseline", f.baseline},
                        {"ratio", f.ratio()},
                        {"target", f.targetText()},
                        {"met", f.hasTarget() ? QJsonValue(f.met()) : QJsonValue(QString())},
                        {"note", f.note}};
        if (f.overBaseline)
            row.insert(QStringLiteral("over_baseline"), f.program - f.baseline);
        rows.append(row);
    }
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(QJsonDocument(rows).toJson()) > 0;
}

// ---- The import child: one import in a process of its own, so its memory is its own ----

int importChild(const QString& csv, const QString& folder) {
    ProgramSession session(folder);
    session.dialogs().openFile = csv;
    settle(); // the window shown and laid out, as before a person's first click
    const bool reset = resetPeakResident();
    const long idle = statusKiB("VmHWM");
    const double ms = timedMs([] { GeoIP::updatedb(); });
    const long peak = statusKiB("VmHWM");
    // The CPUs it may run on, which the bench checks are its own one.
    std::printf("import_ms=%.3f idle_kib=%ld peak_kib=%ld reset=%d cpus=%s\n", ms, idle, peak, int(reset),
                cpuList(allowedCpus()).c_str());
    for (const QString& message : session.dialogs().messages)
        std::printf("message: %s\n", qPrintable(QString(message).replace(u'\n', u' ')));
    return 0;
}

void usage(FILE* out) {
    std::fprintf(out,
                 "usage: tallowmere_bench --csv FILE [--work DIR] [--json FILE] [--runs N] [--import-runs N]\n"
                 "                        [--startup-runs N] [--cold-runs N] [--sqlite3 PATH] [--only FIGURE,...]\n"
                 "                        [--cpu N]\n"
                 "figures: import, single lookup, range lookup, country lookup, country box refill, start-up\n"
                 "--cpu N: the CPU the bench and every process it starts run on (default: the one it starts on)\n");
}

std::optional<Options> parse(const QStringList& args) {
    Options o;
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        auto number = [&](int& into) {
            bool ok = false;
            into = args[++i].toInt(&ok);
            return ok && into >= 0;
        };
        if (a == u"--csv" && hasValue)
            o.csv = QFileInfo(args[++i]).absoluteFilePath();
        else if (a == u"--work" && hasValue)
            o.work = QFileInfo(args[++i]).absoluteFilePath();
        else if (a == u"--json" && hasValue)
            o.json = args[++i];
        else if (a == u"--sqlite3" && hasValue)
            o.sqliteShell = args[++i];
        else if (a == u"--only" && hasValue)
            o.only = args[++i].split(u',', Qt::SkipEmptyParts);
        else if (!((a == u"--runs" && hasValue && number(o.runs)) ||
                   (a == u"--import-runs" && hasValue && number(o.importRuns)) ||
                   (a == u"--startup-runs" && hasValue && number(o.startupRuns)) ||
                   (a == u"--cold-runs" && hasValue && number(o.coldRuns)) ||
                   (a == u"--cpu" && hasValue && number(o.cpu))))
            return std::nullopt;
    }
    if (o.csv.isEmpty() || !QFileInfo(o.csv).isFile() || o.runs < 1 || o.importRuns < 1 || o.startupRuns < 1)
        return std::nullopt;
    return o;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 4 && args[1] == u"--import-child")
        return importChild(args[2], args[3]);

    const std::optional<Options> options = parse(args);
    if (!options) {
        usage(stderr);
        return 2;
    }
    // One CPU for the whole run: the machine's CPUs differ in speed, so the program and its
    // baselines must share one. Children inherit the affinity.
    const std::vector<int> allowed = allowedCpus();
    const bool chosen = options->cpu >= 0;
    const int cpu = chosen ? options->cpu : currentCpu();
    if (std::find(allowed.begin(), allowed.end(), cpu) == allowed.end()) {
        std::fprintf(stderr, "CPU %d is not one this process may run on (%s)\n", cpu, cpuList(allowed).c_str());
        return 2;
    }
    if (!pinToCpu(cpu)) {
        std::fprintf(stderr, "cannot pin the bench to CPU %d: %s\n", cpu, std::strerror(errno));
        return 1;
    }

    QTemporaryDir scratch;
    Bench bench(*options);
    bench.options.cpu = cpu;
    if (bench.options.work.isEmpty())
        bench.options.work = scratch.path();

    std::printf("Tallowmere benchmark, %s\nmachine: %s\ncpu: %d for the bench and every process it starts (%s, of %s)\n"
                "data: %s (%lld bytes); runs %d, import runs %d, start-up runs %d (cold %d); medians\n\n",
                qPrintable(QDateTime::currentDateTime().toString(Qt::ISODate)), qPrintable(machine(allowed.size())),
                cpu, chosen ? "chosen with --cpu" : "the one the bench started on", cpuList(allowed).c_str(),
                qPrintable(bench.options.csv), QFileInfo(bench.options.csv).size(), bench.options.runs,
                bench.options.importRuns, bench.options.startupRuns, bench.options.coldRuns);
    std::fflush(stdout);
    std::vector<Figure> figures;
    try {
        for (const FigureStep& step : kFigures) {
            // The import always runs: the other figures use its database.
            if (!bench.options.only.isEmpty() && step.run != importFigures &&
                !bench.options.only.contains(QString::fromLatin1(step.title)))
                continue;
            std::fprintf(stderr, "measuring %s...\n", step.title);
            for (Figure& f : step.run(bench))
                figures.push_back(std::move(f));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the bench could not run: %s\n", e.what());
        return 1;
    }
    printTable(figures);
    if (!bench.options.json.isEmpty() && !writeJson(bench.options.json, figures, cpu)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(bench.options.json));
        return 1;
    }
    return 0;
}
