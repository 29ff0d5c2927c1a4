#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QString>

#include <type_traits>

// A tight row of widgets and captions, pushed to the left; a string becomes a label.
template <typename... Items>
QHBoxLayout* LayoutRow(Items... items) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto add = [row](auto item) {
        if constexpr (std::is_convertible_v<decltype(item), QString>)
            row->addWidget(new QLabel(item));
        else
            row->addWidget(item);
    };
    (add(items), ...);
    row->addStretch();
    return row;
}
