// FormField: one control of an update form bound to a field of a record buffer. Declared as
// {control, field}: text (Str, Memo), whole numbers (check boxes, options, spins, numeric
// entries) and decimals; or {control, function} for a value the form only shows.
#pragma once

#include "keyedfile/fields.h"
#include "ui/value.h"
#include "ui/window_spec.h"

#include <cmath>
#include <concepts>
#include <functional>

namespace core {

struct FormField {
    template <std::size_t N>
    FormField(ui::Id id, kf::Str<N>& f)
        : control(id), load([&f] { return ui::Value(f.str()); }), store([&f](const ui::Value& v) { f = v.asText(); })
    {
    }
    template <std::size_t N>
    FormField(ui::Id id, kf::Memo<N>& f)
        : control(id), load([&f] { return ui::Value(f.str()); }), store([&f](const ui::Value& v) { f = v.asText(); })
    {
    }
    template <class T>
        requires(std::integral<T> && !std::same_as<T, bool>)
    FormField(ui::Id id, T& f)
        : control(id),
          load([&f] { return ui::Value(f); }),
          store([&f](const ui::Value& v) { f = static_cast<T>(std::llround(v.asNumber())); })
    {
    }
    template <int D, int P>
    FormField(ui::Id id, kf::Decimal<D, P>& f)
        : control(id),
          load([&f] { return ui::Value(f.toDouble()); }),
          store([&f](const ui::Value& v) { f.set(v.asNumber()); })  // the control's range keeps it in bounds
    {
    }
    FormField(ui::Id id, std::function<ui::Value()> shows) : control(id), load(std::move(shows)) {}

    ui::Id control = 0;
    std::function<ui::Value()> load;
    std::function<void(const ui::Value&)> store;  // empty: shown only
};

}  // namespace core
