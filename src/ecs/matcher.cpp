/*
 * Builds matchers and turns their index lists into the bit masks that Matches tests. The factories
 * and refinements gather sorted lists without duplicates and then call Finish, which derives the
 * masks, `_never` and the joint index list; a list changed without it would leave matching on the
 * old masks. A refinement works on a copy, so the matcher it is called on stays unchanged.
 */
#include "ecs/matcher.h"

#include <algorithm>

#include "ecs/entity.h"
#include "ecs/error.h"

namespace ecs {
namespace {

// Sorting comes first because std::unique drops only neighbouring repeats. The fixed order also
// lets operator== ignore how the indices were given: 4, 1, 4 and 1, 4 both end as 1, 4.
std::vector<int> SortedUnique(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

std::vector<int> IndicesOf(std::initializer_list<const Matcher*> matchers) {
    std::vector<int> indices;
    for (const Matcher* matcher : matchers) {
        // An empty matcher or one naming several indices is refused, since a flat list of indices
        // could not express it.
        if (matcher->indices().size() != 1)
            throw EcsError("A matcher combined by AllOf or AnyOf must name exactly one component");
        indices.push_back(matcher->indices().front());
    }
    return indices;
}

const std::vector<std::string>* NamesOf(std::initializer_list<const Matcher*> matchers) {
    // The first matcher's names serve for all. Only the pointer is kept, so the list must live as
    // long as ToString may be called.
    return matchers.size() > 0 ? (*matchers.begin())->componentNamesList() : nullptr;
}

}  // namespace

Matcher Matcher::Make(std::vector<int> allOf, std::vector<int> anyOf,
                      const std::vector<std::string>* names) {
    Matcher matcher;
    matcher._allOf = SortedUnique(std::move(allOf));
    matcher._anyOf = SortedUnique(std::move(anyOf));
    matcher._names = names;
    matcher.Finish();
    return matcher;
}

Matcher Matcher::AllOf(std::initializer_list<int> indices) {
    return Make(indices, {}, nullptr);
}

Matcher Matcher::AllOf(std::initializer_list<const Matcher*> matchers) {
    return Make(IndicesOf(matchers), {}, NamesOf(matchers));
}

Matcher Matcher::AnyOf(std::initializer_list<int> indices) {
    return Make({}, indices, nullptr);
}

Matcher Matcher::AnyOf(std::initializer_list<const Matcher*> matchers) {
    return Make({}, IndicesOf(matchers), NamesOf(matchers));
}

Matcher Matcher::WithAnyOf(std::initializer_list<int> indices) const {
    Matcher matcher = *this;
    // Further indices widen the one any-of set rather than add a second condition: AnyOf 1 refined
    // with 2 accepts an entity that has either.
    std::vector<int> any = _anyOf;
    any.insert(any.end(), indices.begin(), indices.end());
    matcher._anyOf = SortedUnique(any);
    matcher.Finish();
    return matcher;
}

Matcher Matcher::NoneOf(std::initializer_list<int> indices) const {
    Matcher matcher = *this;
    std::vector<int> none = _noneOf;
    none.insert(none.end(), indices.begin(), indices.end());
    matcher._noneOf = SortedUnique(none);
    matcher.Finish();
    return matcher;
}

Matcher Matcher::NoneOf(std::initializer_list<const Matcher*> matchers) const {
    Matcher matcher = *this;
    std::vector<int> none = _noneOf;
    // Only the indices are taken from the arguments; the names stay those of the matcher being
    // refined.
    for (int index : IndicesOf(matchers)) none.push_back(index);
    matcher._noneOf = SortedUnique(none);
    matcher.Finish();
    return matcher;
}

// Indices outside what an entity can hold are left out: no entity has them.
std::vector<Matcher::Mask> Matcher::MasksOf(const std::vector<int>& indices) {
    std::vector<Mask> masks;
    for (int index : indices) {
        if (index < 0 || index >= Entity::kMaxComponents) continue;
        // Indices 3, 5 and 70, where an entity can hold that many, give two masks: word 0 with
        // bits 0x28 and word 1 with bit 6, 0x40.
        const size_t word = size_t(index) / 64;
        const uint64_t bit = uint64_t(1) << (unsigned(index) % 64);
        // Looking at the last mask alone is enough because the indices come sorted, so those of
        // one word are neighbours.
        if (masks.empty() || masks.back().word != word)
            masks.push_back({word, bit});
        else
            masks.back().bits |= bit;
    }
    return masks;
}

Matcher::Masks::Masks(const std::vector<Mask>& masks) : _count(masks.size()) {
    for (const Mask& mask : masks) {
        // Five masks put three in `_first` and two in `_more`, while `_count` stays the total.
        if (_inPlace < kInPlace)
            _first[_inPlace++] = mask;
        else
            _more.push_back(mask);
    }
}

void Matcher::Finish() {
    std::vector<Mask> any = MasksOf(_anyOf);
    // An any-of whose every index is out of reach matches nothing: an empty mask stands for it.
    if (!_anyOf.empty() && any.empty()) any.push_back({0, 0});
    _all = Masks(MasksOf(_allOf));
    _any = Masks(any);
    _none = Masks(MasksOf(_noneOf));
    // MasksOf drops such an index, so without this flag an entity with the remaining ones would
    // match. For none-of, dropping it is enough: an index that no entity has excludes nobody.
    _never = std::any_of(_allOf.begin(), _allOf.end(),
                         [](int index) { return index < 0 || index >= Entity::kMaxComponents; });
    // None-of indices belong here too, since gaining or losing an excluded component can move an
    // entity out of the group or into it.
    std::vector<int> all = _allOf;
    all.insert(all.end(), _anyOf.begin(), _anyOf.end());
    all.insert(all.end(), _noneOf.begin(), _noneOf.end());
    _indices = SortedUnique(all);
}

std::string Matcher::ToString() const {
    auto list = [this](const char* label, const std::vector<int>& indices) {
        std::string text = label;
        text += "(";
        for (size_t i = 0; i < indices.size(); ++i) {
            if (i > 0) text += ", ";
            const int index = indices[i];
            // An index without a name is written as its number.
            if (_names && index >= 0 && size_t(index) < _names->size())
                text += (*_names)[size_t(index)];
            else
                text += std::to_string(index);
        }
        return text + ")";
    };
    // Without names, all-of 1 and 4 with none-of 7 reads "AllOf(1, 4).NoneOf(7)"; a matcher
    // without indices gives an empty text.
    std::string text;
    if (!_allOf.empty()) text += list("AllOf", _allOf);
    if (!_anyOf.empty()) text += (text.empty() ? "" : ".") + list("AnyOf", _anyOf);
    if (!_noneOf.empty()) text += (text.empty() ? "" : ".") + list("NoneOf", _noneOf);
    return text;
}

}  // namespace ecs
