#pragma once
// Action data of the view's add menu and its label-set submenus; any other integer n is
// "Add Label" n times, and a text an "Add Protocol Decode" entry.

namespace jx::waveform {

enum AddMenuCode : int {
    kAddMenuImportCsv = 1280,
    kAddMenuClearAllSets = 4096,
    kAddMenuDeleteSet = 8192,
    kAddMenuSaveSet = 12288,
    kAddMenuRecallSet = 16384,
    kAddMenuParallelBus = 20480,
};

// The set name an entry of the label-set submenus stands for (its text may carry "&&").
constexpr char kLabelSetNameProperty[] = "labelSetName";

} // namespace jx::waveform
