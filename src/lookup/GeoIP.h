#pragma once
// The lookups and the import: the country database's work behind the main window.

#include <QString>

class ComboBox;
class Listbox;
class RecordSet;

namespace GeoIP {

// Clock readings around the range and country lookups, in microseconds.
extern double timestart;
extern double timestop;

// Replaces the list's rows by the records, one cell per field; an empty result shows the
// list's empty text. A list the user sorted is sorted again.
void PopulateListBox(Listbox& lb, RecordSet& rs);
// Replaces the box's list by one entry per field of every record.
void PopulateComboBox(ComboBox& cb, RecordSet& rs);

// The dotted address's number: a*16777216 + b*65536 + c*256 + d, parts as Val reads them.
double addressNumber(const QString& ip);

// The blocks that hold the address, into ListBox1 and the single lookup's result texts.
void getip(const QString& ip);
// The countries of the blocks that overlap the range from the begin address to the end
// address, each block counted whole, with their block counts, into ListBox3; the query time
// into qtime.
void dostack(const QString& endip, const QString& beginip);
// The blocks of the country, their number into EditField6, the blocks into ListBox4; the
// query time into qtime1.
void findbycountry(const QString& countryname);
// Fills the empty table from the vendor's CSV file, chosen in the open-file dialog.
void updatedb();

} // namespace GeoIP
