/*
 * Turns a parsed TOML document into the bytes of one record file, as a layout's field table
 * directs. One Builder serves one build: it checks the top-level keys, settles the record count,
 * encodes each record into its own zeroed buffer, copies the buffers to their places by index and
 * adds the trailing bytes. Within a record the plain values go in first and raw bytes over them,
 * and the two must agree where both are given. Bad input throws a source error that starts with
 * where_, which the steps keep pointed at the record and field in hand.
 */
#include "kiertola-data/record_build.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "data/counted_string.h"
#include "data/real6.h"
#include "data/record_file.h"
#include "kiertola-data/field_values.h"
#include "kiertola-data/hex_bytes.h"
#include "kiertola-data/source_error.h"
#include "platform/cp437.h"

namespace kiertola::datatool {

namespace {

using data::FieldKind;
using data::FieldSpec;
using data::RecordLayout;
using Bytes = std::vector<std::uint8_t>;

// A key outside this list is refused rather than ignored, so a misspelt `records` cannot pass
// unnoticed.
constexpr std::string_view kTopLevelKeys[] = {"file", "records", "trailingBytes", "record"};

// Keeps the layout by reference and the path as a view, so both must outlive the builder. where_
// changes as the build goes on, so the order in which the methods set it decides what an error
// message says.
class Builder {
public:
    Builder(const RecordLayout& layout, std::string_view path) : layout_(layout), path_(path) {}

    BuiltFile build(const toml::table& document) {
        checkTopLevelKeys(document);
        const std::optional<std::size_t> declared = declaredRecordCount(document);
        std::vector<std::pair<std::size_t, Bytes>> records = buildRecords(document, declared);
        // Without `records` the file ends after the last record given: indexes 0 and 4 make 5
        // records. The last pair has the highest index because buildRecords lets indexes only
        // rise.
        const std::size_t count = declared ? *declared : (records.empty() ? 0 : records.back().first + 1);
        // The zero filling stands for the records the text leaves out, so the loop below copies
        // only those given.
        BuiltFile file{std::string(layout_.fileName), Bytes(count * layout_.recordSize, 0), {}};
        for (const auto& [index, bytes] : records)
            std::copy(bytes.begin(), bytes.end(),
                      file.bytes.begin() + static_cast<std::ptrdiff_t>(index * layout_.recordSize));
        // Has to follow the sizing and copying of whole records, so that the partial record starts
        // at count * recordSize.
        appendTrailingBytes(document, file.bytes);
        warnAboutRecordCount(count, file);
        return file;
    }

private:
    const RecordLayout& layout_;
    std::string_view path_;
    std::string where_;  // "record 3, field satName: " while a field is built

    // A value given on the command line (--set) carries its own source name.
    [[noreturn]] void fail(const toml::source_region& at, std::string_view what) const {
        // where_ is put in front here, so callers say only what is wrong and not in which record
        // or field.
        throw sourceError(at.path ? std::string_view(*at.path) : path_, at.begin.line, where_ + std::string(what));
    }

    void checkTopLevelKeys(const toml::table& document) const {
        for (auto&& [key, value] : document) {
            if (std::find(std::begin(kTopLevelKeys), std::end(kTopLevelKeys), key.str()) == std::end(kTopLevelKeys))
                fail(key.source(), "unknown key `" + std::string(key.str()) +
                                       "`; a record file's text has file, records, trailingBytes and record");
        }
    }

    std::optional<std::size_t> declaredRecordCount(const toml::table& document) const {
        const toml::node* node = document.get("records");
        if (!node) return std::nullopt;
        const auto* count = node->as_integer();
        // For 8-byte records this is 67108864 / 8 = 8388608, which keeps count * recordSize within
        // kLargestBuiltFile.
        const std::size_t most = kLargestBuiltFile / layout_.recordSize;
        if (!count || count->get() < 0 || static_cast<std::uint64_t>(count->get()) > most)
            fail(node->source(), "records: expected a whole number from 0 to " + std::to_string(most));
        return static_cast<std::size_t>(count->get());
    }

    // Gives (index, bytes) pairs in rising order of index, which build relies on for both the
    // count and the copying. A document without `record` is valid and gives an empty list.
    std::vector<std::pair<std::size_t, Bytes>> buildRecords(const toml::table& document,
                                                            std::optional<std::size_t> declared) {
        std::vector<std::pair<std::size_t, Bytes>> records;
        const toml::node* node = document.get("record");
        if (!node) return records;
        const toml::array* list = node->as_array();
        if (!list) fail(node->source(), "record: expected [[record]] tables or an array of tables");
        // A declared count limits the indexes as well, so no record can fall outside the buffer
        // that build allocates from the same count.
        const std::size_t limit = declared ? *declared : kLargestBuiltFile / layout_.recordSize;
        std::size_t next = 0;
        for (const toml::node& element : *list) {
            const toml::table* table = element.as_table();
            if (!table) fail(element.source(), "record: every record is a table of fields");
            const std::size_t index = recordIndex(*table, next, limit);
            records.emplace_back(index, buildRecord(*table, index));
            // A following record without `index` lands right behind this one: after 7 comes 8.
            next = index + 1;
        }
        return records;
    }

    // Takes `index` when the table has one and the next free number otherwise. After record 5,
    // next is 6, so an index of 5 is refused as a duplicate, while 6 is accepted and 9 leaves a
    // gap of zero records.
    std::size_t recordIndex(const toml::table& table, std::size_t next, std::size_t limit) {
        where_.clear();
        std::size_t index = next;
        if (const toml::node* node = table.get("index")) {
            const auto* value = node->as_integer();
            if (!value || value->get() < 0) fail(node->source(), "index: expected a record number from 0 up");
            if (static_cast<std::uint64_t>(value->get()) < next)
                fail(node->source(), "index " + std::to_string(value->get()) + ": records go in rising order, and " +
                                         "the previous one ends before record " + std::to_string(next));
            index = static_cast<std::size_t>(value->get());
        }
        // Checked for counted indexes as well as given ones: with `records = 3`, a fourth table
        // without `index` gets 3 and fails here.
        if (index >= limit)
            fail(table.source(), "record " + std::to_string(index) + " lies beyond the " + std::to_string(limit) +
                                     " records the file is to have (`records`)");
        return index;
    }

    // Starts from zero bytes, so a field left out needs no step of its own. The set `given` notes
    // each element that had a plain value, for writeRawElement to compare with.
    Bytes buildRecord(const toml::table& table, std::size_t index) {
        Bytes record(layout_.recordSize, 0);
        std::set<std::pair<const FieldSpec*, std::size_t>> given;
        const std::string recordLabel = "record " + std::to_string(index) + ", ";
        for (auto&& [key, value] : table) {
            // Set back before the name is looked up; otherwise an unknown key would be reported
            // under the label of the field before it.
            where_ = "record " + std::to_string(index) + ": ";
            if (key.str() == "index" || key.str() == "raw") continue;
            const FieldSpec* field = fieldNamed(key);
            where_ = recordLabel + "field " + std::string(field->name) + ": ";
            writePlain(*field, value, record, given);
        }
        // Done after the loop, wherever `raw` stands in the table: its bytes go over the plain
        // values, and `given` must be complete before they are compared.
        if (const toml::node* raw = table.get("raw")) {
            where_ = recordLabel;
            writeRaw(*raw, record, given, recordLabel);
        }
        return record;
    }

    // Returns a pointer into the layout's own field list, so the address can identify the field in
    // `given`. An unknown name throws, so callers need no null check.
    const FieldSpec* fieldNamed(const toml::key& key) const {
        for (const FieldSpec& field : layout_.fields)
            if (field.name == key.str()) return &field;
        std::string names;
        for (const FieldSpec& field : layout_.fields) names += (names.empty() ? "" : ", ") + std::string(field.name);
        fail(key.source(), "unknown field `" + std::string(key.str()) + "`; the fields of " +
                               std::string(layout_.recordName) + " are index, " + names + " and raw");
    }

    // A field of one element takes a bare value, a longer one an array. The array may be shorter
    // than the field: the elements past its end stay zero and are not entered in `given`.
    void writePlain(const FieldSpec& field, const toml::node& value, Bytes& record,
                    std::set<std::pair<const FieldSpec*, std::size_t>>& given) {
        if (field.count == 1) {
            encodeElement(field, value, elementOf(record, field, 0));
            given.emplace(&field, 0);
            return;
        }
        const toml::array* list = value.as_array();
        if (!list) fail(value.source(), "expected an array of up to " + std::to_string(field.count) + " values");
        if (list->size() > field.count)
            fail(value.source(),
                 std::to_string(list->size()) + " values; the field holds " + std::to_string(field.count));
        const std::string fieldLabel = where_;
        for (std::size_t i = 0; i < list->size(); ++i) {
            // Cuts the closing ": " off the saved label before adding to it: "record 3, field a: "
            // becomes "record 3, field a element 2: ". The saved copy is needed because where_ is
            // overwritten on each round.
            where_ = fieldLabel.substr(0, fieldLabel.size() - 2) + " element " + std::to_string(i) + ": ";
            encodeElement(field, *list->get(i), elementOf(record, field, i));
            given.emplace(&field, i);
        }
    }

    // The span is a writable view of the record, so bytes encoded through it land in the record
    // with no copying back.
    static std::span<std::uint8_t> elementOf(Bytes& record, const FieldSpec& field, std::size_t index) {
        return std::span<std::uint8_t>(record).subspan(field.offsetOf(index), field.size());
    }

    // Each encoder checks the TOML type and the range itself, and gets a span of exactly one
    // element. A new field kind needs a case here, as there is no default to catch it.
    void encodeElement(const FieldSpec& field, const toml::node& value, std::span<std::uint8_t> element) const {
        switch (field.kind) {
        case FieldKind::Int16: return encodeInt16(value, element);
        case FieldKind::Real6: return encodeReal6(value, element);
        case FieldKind::Boolean: return encodeBoolean(value, element);
        case FieldKind::CountedString: return encodeText(field, value, element);
        case FieldKind::Unused: return encodeUnused(field, value, element);
        }
    }

    void encodeInt16(const toml::node& value, std::span<std::uint8_t> element) const {
        const auto* number = value.as_integer();
        // The range is tested on the 64-bit TOML integer, before the narrowing cast: 40000 would
        // otherwise be stored as -25536. A value with a fraction part, even 2.0, is no TOML
        // integer and is refused.
        if (!number || number->get() < std::numeric_limits<std::int16_t>::min() ||
            number->get() > std::numeric_limits<std::int16_t>::max())
            fail(value.source(), "expected a whole number from -32768 to 32767, found " + describe(value));
        data::writeInt16(element, 0, static_cast<std::int16_t>(number->get()));
    }

    void encodeReal6(const toml::node& value, std::span<std::uint8_t> element) const {
        double number = 0;
        // A whole number is accepted for a real field too, so 2 need not be written as 2.0.
        if (const auto* whole = value.as_integer())
            number = static_cast<double>(whole->get());
        else if (const auto* real = value.as_floating_point())
            number = real->get();
        else
            fail(value.source(), "expected a number, found " + describe(value));
        // The encoder knows nothing of the source text, so its range error is caught here and
        // thrown again with the line, record and field.
        try {
            const data::Real6Bytes bytes = data::encodeReal6OrThrow(number);
            std::copy(bytes.begin(), bytes.end(), element.begin());
        } catch (const std::range_error& error) {
            fail(value.source(), error.what());
        }
    }

    void encodeBoolean(const toml::node& value, std::span<std::uint8_t> element) const {
        const auto* flag = value.as_boolean();
        if (!flag) fail(value.source(), "expected true or false, found " + describe(value));
        // The numbers 1 and 0 are not taken in place of true and false, though those are the bytes
        // written.
        element[0] = flag->get() ? 1 : 0;
    }

    void encodeText(const FieldSpec& field, const toml::node& value, std::span<std::uint8_t> element) const {
        const auto* text = value.as_string();
        if (!text) fail(value.source(), "expected a text in double quotes, found " + describe(value));
        const std::string cp437 = platform::toCp437(text->get());
        // The round trip is the test for characters outside the code page: a text that does not
        // come back unchanged is refused instead of being stored altered.
        if (platform::toUtf8(cp437) != text->get())
            fail(value.source(), "the text holds a character that code page 437 does not have");
        // Measured after conversion, in bytes of the code page: "é" takes two bytes in UTF-8 but
        // counts as one here.
        if (cp437.size() > field.length)
            fail(value.source(), "a text of " + std::to_string(cp437.size()) + " characters; the field holds at most " +
                                     std::to_string(field.length));
        data::encodeCountedString(cp437, field.length, element);
    }

    // This kind has no value to read, so its plain form is already hexadecimal. The number of
    // bytes must match exactly: for a length of 2, "00 1F" passes and "00" is not padded.
    void encodeUnused(const FieldSpec& field, const toml::node& value, std::span<std::uint8_t> element) const {
        const auto* text = value.as_string();
        const auto bytes = text ? parseHex(text->get()) : std::nullopt;
        if (!bytes || bytes->size() != field.length)
            fail(value.source(), "expected " + std::to_string(field.length) +
                                     " bytes as hexadecimal pairs in double quotes (\"00 1F ...\")");
        std::copy(bytes->begin(), bytes->end(), element.begin());
    }

    // A field of one element takes its hexadecimal text directly. A longer one takes a table keyed
    // by element number, which is what TOML makes of a dotted key such as name.3, so single
    // elements can be given without the rest.
    void writeRaw(const toml::node& node, Bytes& record,
                  const std::set<std::pair<const FieldSpec*, std::size_t>>& given, const std::string& recordLabel) {
        const toml::table* raw = node.as_table();
        if (!raw) fail(node.source(), "raw: expected a table of field bytes");
        for (auto&& [key, value] : *raw) {
            // Names the record alone until the key is known to be a field: "record 3, " becomes
            // "record 3: ".
            where_ = recordLabel.substr(0, recordLabel.size() - 2) + ": ";
            const FieldSpec* field = fieldNamed(key);
            where_ = recordLabel + "raw bytes of field " + std::string(field->name) + ": ";
            if (!mayNeedRawBytes(field->kind))
                fail(key.source(), "this field's value says everything; give the value only");
            if (field->count == 1) {
                writeRawElement(*field, 0, value, record, given);
                continue;
            }
            const toml::table* elements = value.as_table();
            if (!elements)
                fail(value.source(), "expected element numbers: " + std::string(field->name) + ".3 = \"..\"");
            for (auto&& [elementKey, elementValue] : *elements) {
                const std::size_t index = elementIndex(*field, elementKey);
                where_ = recordLabel + "raw bytes of field " + std::string(field->name) + " element " +
                         std::to_string(index) + ": ";
                writeRawElement(*field, index, elementValue, record, given);
            }
        }
    }

    std::size_t elementIndex(const FieldSpec& field, const toml::key& key) const {
        const std::string_view text = key.str();
        std::size_t index = 0;
        // The digit test keeps stoul from throwing on text such as "x" or "-1", and the limit of
        // four digits keeps the number far from overflow before it is compared with the field's
        // count.
        const bool digits = !text.empty() && text.size() <= 4 &&
                            std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (digits) index = static_cast<std::size_t>(std::stoul(std::string(text)));
        if (!digits || index >= field.count)
            fail(key.source(), "`" + std::string(text) + "` is no element number; the field has elements 0 to " +
                                   std::to_string(field.count - 1));
        return index;
    }

    // Puts an element's bytes in as they are, after checking that they fill it exactly. A plain
    // value for the same element must agree with them; without one, the bytes stand alone.
    void writeRawElement(const FieldSpec& field, std::size_t index, const toml::node& value, Bytes& record,
                         const std::set<std::pair<const FieldSpec*, std::size_t>>& given) const {
        const auto* text = value.as_string();
        const auto bytes = text ? parseHex(text->get()) : std::nullopt;
        if (!bytes || bytes->size() != field.size())
            fail(value.source(), "expected the field's " + std::to_string(field.size()) +
                                     " bytes as hexadecimal pairs in double quotes (\"05 53 4F ...\")");
        const std::span<std::uint8_t> element = elementOf(record, field, index);
        // At this point the element still holds the encoded plain value. Both sides are compared
        // as the text a dump would show, not byte by byte, because raw bytes may carry more than
        // the value says, such as what lies behind the end of a short text.
        if (given.contains({&field, index})) {
            const std::string plain = plainValueText(field, element);
            const std::string fromRaw = plainValueText(field, *bytes);
            if (plain != fromRaw)
                fail(value.source(), "the bytes hold " + fromRaw + " but the value given is " + plain +
                                         "; change both, or leave the bytes out");
        }
        std::copy(bytes->begin(), bytes->end(), element.begin());
    }

    void appendTrailingBytes(const toml::table& document, Bytes& bytes) {
        // The label of the last record built is still in where_ and would head an error about the
        // end of the file.
        where_.clear();
        const toml::node* node = document.get("trailingBytes");
        if (!node) return;
        const auto* text = node->as_string();
        const auto trailing = text ? parseHex(text->get()) : std::nullopt;
        // As many bytes as a record would be a whole record, so with 8-byte records at most 7 are
        // accepted.
        if (!trailing || trailing->size() >= layout_.recordSize)
            fail(node->source(), "trailingBytes: expected fewer than " + std::to_string(layout_.recordSize) +
                                     " bytes as hexadecimal pairs in double quotes");
        bytes.insert(bytes.end(), trailing->begin(), trailing->end());
    }

    // A file that is too short is still built; the caller gets the warning along with the bytes. A
    // layout whose recordsExpected is 0 has no set count, and a file with more records than
    // expected gives no warning.
    void warnAboutRecordCount(std::size_t count, BuiltFile& file) const {
        if (layout_.recordsExpected == 0 || count >= layout_.recordsExpected) return;
        file.warnings.push_back(std::string(path_) + ": " + std::string(layout_.fileName) + " gets " +
                                std::to_string(count) + (count == 1 ? " record" : " records") + "; the station reads " +
                                std::to_string(layout_.recordsExpected) +
                                " and stops with a disk read error on a shorter file (set `records`)");
    }

    // Names the value found, for the error messages. Integers and booleans are shown themselves,
    // so an out-of-range 40000 reads "found 40000"; other types are named by kind.
    static std::string describe(const toml::node& value) {
        switch (value.type()) {
        case toml::node_type::string: return "a text";
        case toml::node_type::integer: return std::to_string(value.as_integer()->get());
        case toml::node_type::floating_point: return "a number with a fraction";
        case toml::node_type::boolean: return value.as_boolean()->get() ? "true" : "false";
        case toml::node_type::array: return "an array";
        case toml::node_type::table: return "a table";
        default: return "a date or time";
        }
    }
};

}  // namespace

// Each call has its own Builder, so no label carries over from one file to the next.
BuiltFile buildRecordFile(const toml::table& document, const RecordLayout& layout, std::string_view sourcePath) {
    return Builder(layout, sourcePath).build(document);
}

}  // namespace kiertola::datatool
