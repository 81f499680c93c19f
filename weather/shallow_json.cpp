#include "weather/shallow_json.h"

#include <utility>
#include <vector>

namespace weather {
namespace {

using Json = nlohmann::json;

// Builds the document as the parser reports it. A library callback parse
// would do the same, but it looks through a container's every member each
// time one of them ends: a reply of 77,000 small objects took seconds.
class ShallowBuilder final : public nlohmann::json_sax<Json> {
public:
    ShallowBuilder(Json& root, int depth) : root_(root), depth_(depth) {}

    bool null() override { return Put(Json()); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t&) override { return Put(Json()); }  // never in JSON text
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(string_t& name) override {
        key_ = std::move(name);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    // Where the value that comes next goes; null when it is left out.
    Json* Slot() {
        if (open_.empty()) return &root_;
        Json* parent = open_.back();
        if (!parent || static_cast<int>(open_.size()) > depth_) return nullptr;
        if (parent->is_object()) return &(*parent)[key_];
        if (parent->size() >= kMaxKeptEntries) return nullptr;
        parent->push_back(Json());
        return &parent->back();
    }
    bool Put(Json value) {
        if (Json* slot = Slot()) *slot = std::move(value);
        return true;
    }
    // A container's entries are added only while it is the innermost one
    // open, so the pointers to the open ones stay good.
    bool Open(Json container) {
        Json* slot = Slot();
        if (slot) *slot = std::move(container);
        open_.push_back(slot);
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    const int depth_;
    std::vector<Json*> open_;  // null: a container left out
    string_t key_;
};

}  // namespace

Json ParseShallow(std::wstring_view text, int depth) {
    Json root;
    ShallowBuilder builder(root, depth);
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) return Json(Json::value_t::discarded);
    return root;
}

}  // namespace weather
