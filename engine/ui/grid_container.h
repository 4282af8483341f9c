#pragma once

#include "engine/ui/container.h"

namespace engine {

/// Lays its children in rows of `columns` cells; a column is as wide as its widest child and a
/// row as tall as its tallest, and columns (rows) holding an expanding child share the space
/// left over.
class GridContainer : public Container {
    GCLASS(GridContainer, Container)
public:
    static void bind(Binder<GridContainer>& b);

    int columns = 1;
    int h_separation = 4;  // px
    int v_separation = 4;  // px

    Vector2 _get_minimum_size() const override;

protected:
    void _sort_children() override;

private:
    /// Per column and per row: the largest minimum and whether something there expands.
    void measure(std::vector<LayoutSlot>& cols, std::vector<LayoutSlot>& rows) const;
};

}  // namespace engine
