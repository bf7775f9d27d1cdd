# The record history (navigator, legend and its JSON-patch diff), the spreadsheet and history export dialogs, the
# shop cart's item list and the user picker.
target_sources(App PRIVATE
    src/widgets/history/json_patch_diff.h
    src/widgets/history/json_patch_diff.cpp
    src/widgets/history/zv_history_legend.h
    src/widgets/history/zv_history_legend.cpp
    src/widgets/history/zv_history_navigator.h
    src/widgets/history/zv_history_navigator.cpp
    src/widgets/lists/zv_shop_cart_item_list.h
    src/widgets/lists/zv_shop_cart_item_list.cpp
    src/widgets/pickers/zv_user_picker.h
    src/widgets/pickers/zv_user_picker.cpp)
target_sources(App PRIVATE
    src/base/dialogs/zv_record_export_dialog.h
    src/base/dialogs/zv_record_export_dialog.cpp
    src/base/dialogs/zv_dna_history_export_dialog.h
    src/base/dialogs/zv_dna_history_export_dialog.cpp
    src/base/dialogs/zv_spreadsheet_export_dialog.h
    src/base/dialogs/zv_spreadsheet_export_dialog.cpp)
