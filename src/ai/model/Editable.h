#pragma once
// Editable: the editor-layout part shared by every graph node and node trigger.
//
// The widths are stored with the brain for the graph editor; the game never reads them.

namespace kestrel::ai {

class Brain;

class Editable {
public:
    Editable() = default;
    Editable(const Editable&) = default;
    Editable(Editable&&) = default;
    Editable& operator=(const Editable&) = default;
    Editable& operator=(Editable&&) = default;
    virtual ~Editable() = default;

    // Editor layout only: widens the property column to fit what the item shows.
    virtual void AdjustPropertyWidth(Brain& brain) { static_cast<void>(brain); }

    float LabelWidth = 100.0F;
    float CurrentLabelWidth = 0.0F;
    float PropertyWidth = 200.0F;
    float CurrentPropertyWidth = 0.0F;
};

} // namespace kestrel::ai
