#pragma once

#include "engine/ui/container.h"

namespace engine {

/// Lays every child over its whole rectangle less the four margins, and is at least as large as
/// its largest child plus the margins, so it grows to fit what it holds.
class MarginContainer : public Container {
    GCLASS(MarginContainer, Container)
public:
    static void bind(Binder<MarginContainer>& b);

    double margin_left = 0.0, margin_top = 0.0, margin_right = 0.0, margin_bottom = 0.0;  // px

    Vector2 _get_minimum_size() const override;

protected:
    void _sort_children() override;
};

}  // namespace engine
