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

namespace GeoIP {

double timestart = 0;
double timestop = 0;

namespace {

QString queryTimeText() { return "Query time: " + Format((timestop - timestart) / 1000000, "######.####") + " secs"; }

// The row number of the block that holds the address number; 0 when no block does.
double rowOfBlock(SQLiteDatabase& db, const QString& number) {
    auto rs = db.SQLSelect("select id from ips Where bn <= " + number + " AND en >= " + number);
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
            lb.SetCell(lb.LastIndex(), i - 1, rs.IdxField(i).StringValue());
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
    const QString s = Str(addressNumber(ip));
    SQLiteDatabase& db = *App()->countryIPdb;
    auto rs = db.SQLSelect("select * from ips Where bn <= " + s + " AND en >= " + s);
    if (db.Error()) {
        MsgBox(db.ErrorMessage());
        return;
    }
    PopulateListBox(::Window1()->control<Listbox>("ListBox1"), *rs);
    ::Window1()->querycomplete();
}

void dostack(const QString& endip, const QString& beginip) {
    const QString endText = Str(addressNumber(endip));
    const QString beginText = Str(addressNumber(beginip));
    timestart = Microseconds();
    SQLiteDatabase& db = *App()->countryIPdb;
    const double endRow = rowOfBlock(db, endText);
    const double beginRow = rowOfBlock(db, beginText);
    auto rs = db.SQLSelect("select c, count(c) from ips Where id <= " + Str(endRow) + " AND id >= " + Str(beginRow) +
                           " Group By c Order by c ASC");
    if (db.Error()) {
        MsgBox(db.ErrorMessage());
        return;
    }
    PopulateListBox(::Window1()->control<Listbox>("ListBox3"), *rs);
    rs->Close();
    timestop = Microseconds();
    ::Window1()->control<StaticText>("qtime").SetText(queryTimeText());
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
    ::Window1()->control<EditField>("EditField6").SetText(Str(rs->RecordCount()));
    PopulateListBox(::Window1()->control<Listbox>("ListBox4"), *rs);
    rs->Close();
    timestop = Microseconds();
    ::Window1()->control<StaticText>("qtime1").SetText(queryTimeText());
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
            // Moved in: the record hands back the previous row's texts, whose memory the next line reuses.
            record.Column(QStringLiteral("id"), Str(counter));
            record.Column(QStringLiteral("bi"), std::move(fields[0]));
            record.Column(QStringLiteral("ei"), std::move(fields[1]));
            record.Column(QStringLiteral("bn"), std::move(fields[2]));
            record.Column(QStringLiteral("en"), std::move(fields[3]));
            record.Column(QStringLiteral("cc"), std::move(fields[4]));
            record.Column(QStringLiteral("c"), std::move(fields[5]));
            db.InsertRecord(QStringLiteral("ips"), record);
            if (db.Error()) {
                MsgBox(db.ErrorMessage());
                break;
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
    db.Commit();
    if (db.Error()) {
        // Nothing of the run is kept and the table is still empty: the button stays for another try.
        const QString message = db.ErrorMessage();
        db.Rollback();
        MsgBox(message);
        return;
    }
    db.SQLExecute(QStringLiteral("CREATE INDEX if not exists country ON ips ('c')"));
    if (db.Error())
        MsgBox(db.ErrorMessage()); // the rows are committed; the lookups work without the index, only slower
    ::Window1()->control<PushButton>("PushButton3").SetEnabled(false);
}

} // namespace GeoIP
