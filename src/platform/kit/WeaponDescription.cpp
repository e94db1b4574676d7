/*
 * Reads the four optional handles of a weapon entry into a local record, handed over only if every
 * handle present was read, and remaps the same four through a RefRemap.
 */
#include "platform/kit/WeaponDescription.h"

namespace kestrel::platform {

bool ReadField(FieldSource& source, WeaponDescription& out) {
    WeaponDescription weapon;
    bool ok = true;
    if (FieldSource* item = source.Member("RightItem", false)) {
        ok = ReadField(*item, weapon.RightItem) && ok;
    }
    if (FieldSource* gun = source.Member("Gun", false)) {
        ok = ReadField(*gun, weapon.Gun) && ok;
    }
    if (FieldSource* right = source.Member("RightMelee", false)) {
        ok = ReadField(*right, weapon.RightMelee) && ok;
    }
    if (FieldSource* left = source.Member("LeftMelee", false)) {
        ok = ReadField(*left, weapon.LeftMelee) && ok;
    }
    if (ok) {
        out = std::move(weapon);
    }
    return ok;
}

// A handle added to the record needs a line here and in ReadField, and a place in IsNull and
// operator==.
void RemapField(WeaponDescription& value, const RefRemap& remap) {
    RemapField(value.RightItem, remap);
    RemapField(value.Gun, remap);
    RemapField(value.RightMelee, remap);
    RemapField(value.LeftMelee, remap);
}

} // namespace kestrel::platform
