#pragma once

#include "engine/ui/container.h"

namespace engine {

/// Lays its children in a column (vertical) or a row, `separation` pixels apart; children that
/// expand share the space left over.
class BoxContainer : public Container {
    GCLASS(BoxContainer, Container)
public:
    static void bind(Binder<BoxContainer>& b);

    bool vertical = false;
    int separation = 4;  // px
    int alignment = static_cast<int>(BoxAlignment::BEGIN);

    Vector2 _get_minimum_size() const override;

protected:
    void _sort_children() override;
};

/// A BoxContainer that stacks its children top to bottom.
class VBoxContainer : public BoxContainer {
    GCLASS(VBoxContainer, BoxContainer)
public:
    VBoxContainer() { vertical = true; }
};

/// A BoxContainer that lines its children up left to right.
class HBoxContainer : public BoxContainer {
    GCLASS(HBoxContainer, BoxContainer)
};

}  // namespace engine
