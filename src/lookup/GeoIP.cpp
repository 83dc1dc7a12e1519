#include "lookup/GeoIP.h"

#include "app/App.h"
#include "framework/ComboBox.h"
#include "framework/Dialogs.h"
#include "framework/EditField.h"
#include "framework/Listbox.h"
#include "framework/PushButton.h"
#include "framework/Runtime.h"
#include "framework/StaticText.h"
#include "framework/Text.h"
#include "lookup/CsvRecord.h"
#include "ui/Window1.h"

#include <cmath>
#include <memory>

namespace GeoIP {

double timestart = 0;
double timestop = 0;

namespace {

QString queryTimeText() { return "Query time: " + Format((timestop - timestart) / 1000000, "######.####") + " secs"; }

enum class RangeEnd { Begin, End };

// The row of the block that holds the address number. For an address in no block, the nearest
// block inside the range: for its begin the first block that ends at or after the address, for
// its end the last that starts at or before it. 0 when there is no such block.
double rowOfBlock(SQLiteDatabase& db, double number, RangeEnd side) {
    if (std::isnan(number))
        return 0; // no block lies at, before or after a NaN
    const QString n = Str(number);
    auto rs = db.SQLSelect("select id from ips Where bn <= " + n + " AND en >= " + n);
    if (rs->Eof()) {
        // Rows are in address order, so the nearest block by address is the nearest by id; in id
        // order the engine walks the table itself and stops at the first match.
        rs =
            db.SQLSelect(side == RangeEnd::Begin ? "select id from ips Where en >= " + n + " Order by id ASC Limit 1"
                                                 : "select id from ips Where bn <= " + n + " Order by id DESC Limit 1");
    }
    const double row = Val(rs->IdxField(1).StringValue());
    rs->Close();
    return row;
}

} // namespace

void PopulateListBox(Listbox& lb, RecordSet& rs) {
    lb.DeleteAllRows();
    while (!rs.Eof()) {
        lb.AddRow(QString());
        for (int i = 1; i <= rs.FieldCount(); ++i) {
            // The field's text goes from the set into the list in place: no text object per field.
            lb.SetCell(lb.LastIndex(), i - 1, rs.fieldText(i));
            BackgroundTaskHook();
        }
        rs.MoveNext();
        BackgroundTaskHook();
    }
    if (rs.RecordCount() == 0)
        lb.SetEmptyText(QStringLiteral("...not in database..."));
    if (lb.SortedColumn() > -1)
        lb.Sort();
}

void PopulateComboBox(ComboBox& cb, RecordSet& rs) {
    cb.DeleteAllRows();
    while (!rs.Eof()) {
        for (int i = 1; i <= rs.FieldCount(); ++i) {
            cb.AddRow(rs.IdxField(i).StringValue());
            BackgroundTaskHook();
        }
        rs.MoveNext();
        BackgroundTaskHook();
    }
}

double addressNumber(const QString& ip) {
    return Val(NthField(ip, ".", 1)) * 16777216 + Val(NthField(ip, ".", 2)) * 65536 + Val(NthField(ip, ".", 3)) * 256 +
           Val(NthField(ip, ".", 4));
}

void getip(const QString& ip) {
    const double n = addressNumber(ip);
    SQLiteDatabase& db = *App()->countryIPdb;
    // A NaN (parts of opposite infinite signs) lies in no block; Str would write it as 0.
    auto rs = std::make_shared<RecordSet>();
    if (!std::isnan(n)) {
        const QString s = Str(n);
        rs = db.SQLSelect("select * from ips Where bn <= " + s + " AND en >= " + s);
        if (db.Error()) {
            MsgBox(db.ErrorMessage());
            return;
        }
    }
    PopulateListBox(::Window1()->ListBox1(), *rs);
    ::Window1()->querycomplete();
}

void dostack(const QString& endip, const QString& beginip) {
    const double endNumber = addressNumber(endip);
    const double beginNumber = addressNumber(beginip);
    timestart = Microseconds();
    SQLiteDatabase& db = *App()->countryIPdb;
    double endRow = rowOfBlock(db, endNumber, RangeEnd::End);
    const double beginRow = rowOfBlock(db, beginNumber, RangeEnd::Begin);
    if (beginRow == 0)
        endRow = 0; // no block ends at or after the begin address: nothing to count
    auto rs = db.SQLSelect("select c, count(c) from ips Where id <= " + Str(endRow) + " AND id >= " + Str(beginRow) +
                           " Group By c Order by c ASC");
    if (db.Error()) {
        MsgBox(db.ErrorMessage());
        return;
    }
    PopulateListBox(::Window1()->ListBox3(), *rs);
    rs->Close();
    timestop = Microseconds();
    ::Window1()->qtime().SetText(queryTimeText());
}

void findbycountry(const QString& countryname) {
    timestart = Microseconds();
    SQLiteDatabase& db = *App()->countryIPdb;
    // The name is bound, not pasted: names hold apostrophes, and typed text is only compared.
    auto rs = db.SQLSelect(QStringLiteral("SELECT bi,ei FROM ips where c=?"), {countryname});
    if (db.Error()) {
        MsgBox(db.ErrorMessage());
        return;
    }
    ::Window1()->EditField6().SetText(Str(rs->RecordCount()));
    PopulateListBox(::Window1()->ListBox4(), *rs);
    rs->Close();
    timestop = Microseconds();
    ::Window1()->qtime1().SetText(queryTimeText());
}

void updatedb() {
    if (auto file = GetOpenFolderItem(QStringLiteral("any"))) {
        auto stream = file->OpenAsTextFile();
        if (!stream) {
            // Nothing is read and the table stays empty, so the button stays for another file.
            MsgBox("The file \"" + file->NativePath() + "\" could not be opened: " + file->LastErrorMessage());
            return;
        }
        SQLiteDatabase& db = *App()->countryIPdb;
        DatabaseRecord record;
        int counter = 0;
        QString fields[6];
        // Error is read only after the run's own insert: a flag that an earlier lookup left
        // belongs to that lookup.
        do {
            counter += 1;
            splitCsvRecord(stream->ReadLine(), fields, 6);
            // Each text goes into the record, and the previous row's text comes back: the next
            // line is read into its memory.
            record.Column(QStringLiteral("id"), Str(counter));
            record.ExchangeColumn(QStringLiteral("bi"), fields[0]);
            record.ExchangeColumn(QStringLiteral("ei"), fields[1]);
            record.ExchangeColumn(QStringLiteral("bn"), fields[2]);
            record.ExchangeColumn(QStringLiteral("en"), fields[3]);
            record.ExchangeColumn(QStringLiteral("cc"), fields[4]);
            record.ExchangeColumn(QStringLiteral("c"), fields[5]);
            db.InsertRecord(QStringLiteral("ips"), record);
            if (db.Error()) {
                // A full disk, an I/O error or a lock ends the engine's transaction or leaves it
                // unusable: the rows before cannot be kept, so none are, and the button stays.
                const QString message = db.ErrorMessage();
                stream->Close();
                db.Rollback();
                MsgBox(message);
                return;
            }
            BackgroundTaskHook();
        } while (!stream->Eof());
        const QString readError = stream->ErrorMessage();
        stream->Close();
        if (!readError.isEmpty()) {
            // Part of a file is not the file: the run's rows go, and the button stays for another try.
            db.Rollback();
            MsgBox("The file \"" + file->NativePath() + "\" could not be read: " + readError);
            return;
        }
    }
    SQLiteDatabase& db = *App()->countryIPdb;
    // The index goes into the rows' own transaction, so a run cut short never leaves rows
    // without it.
    db.SQLExecute(QStringLiteral("CREATE INDEX if not exists country ON ips ('c')"));
    const QString indexError = db.Error() ? db.ErrorMessage() : QString();
    db.Commit();
    if (db.Error()) {
        // Nothing of the run is kept and the table is still empty: the button stays for another
        // try. Where the index failed first, its message says why.
        const QString message = indexError.isEmpty() ? db.ErrorMessage() : indexError;
        db.Rollback();
        MsgBox(message);
        return;
    }
    if (!indexError.isEmpty())
        MsgBox(indexError); // the rows are kept; the lookups work without the index, only slower
    ::Window1()->PushButton3().SetEnabled(false);
}

} // namespace GeoIP
