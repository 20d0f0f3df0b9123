/*
 * Renders the bought-ID records of a response field as GBK text: each as its ID, "[", the 8
 * password bytes as stored (zero bytes included) and, for the full list, the type name directly
 * followed by the category, closed by "]；". A field whose length is not a multiple of the record
 * size reads as no records and gives an empty text.
 */
#include "GbkLiterals.h"
#include "ServiceRecords.h"
#include "UnitCommon.h"

namespace {

constexpr std::size_t RecordsPerLine = 10;

void AppendPassword(std::string& out, const std::array<char, 8>& password) {
    out.append(password.data(), password.size());
}

// Writes each record with write(out, record) and breaks the line after every 10th.
template <class Rec, class Write> std::string ListToStr(std::string_view bytes, Write write) {
    const std::vector<Rec> records = ReadRecords<Rec>(bytes);
    std::string out;
    for (std::size_t i = 0; i < records.size(); ++i) {
        write(out, records[i]);
        // Counting from 1, 25 records get line breaks after the 10th and 20th only, and none
        // follows the last.
        if ((i + 1) % RecordsPerLine == 0) {
            out.append(gbk::LineBreak);
        }
    }
    return out;
}

} // namespace

std::string NewIDListToStr(std::string_view records) {
    return ListToStr<NewIDRec>(records, [](std::string& out, const NewIDRec& rec) {
        out.append(std::to_string(rec.ID.Get())).append("[");
        AppendPassword(out, rec.Password);
        out.append(gbk::RecordEnd);
    });
}

std::string IDListToStr(std::string_view records) {
    return ListToStr<IDListRec>(records, [](std::string& out, const IDListRec& rec) {
        out.append(std::to_string(rec.ID.Get())).append("[");
        AppendPassword(out, rec.Password);
        out.append(IDTypeName(rec.Type));
        out.append(std::to_string(rec.Category.Get()));
        out.append(gbk::RecordEnd);
    });
}
