# Finding records in lists: condition rows and their matching, the search box, the filter edit sheet with its row
# editors, the saved filter and field sets, and the field select dialog.
target_sources(App PRIVATE
    src/widgets/filters/list_filter_conditions.h
    src/widgets/filters/list_filter_texts.h
    src/widgets/filters/zv_list_filter_simple.h
    src/widgets/filters/zv_list_filter_simple.cpp
    src/widgets/filters/zv_list_filter_list_item.h
    src/widgets/filters/zv_list_filter_list_item.cpp
    src/widgets/filters/zv_list_filter_list.h
    src/widgets/filters/zv_list_filter_list.cpp
    src/base/sheets/zv_list_filter_edit_sheet_state.h
    src/base/sheets/zv_list_filter_edit_sheet_state.cpp
    src/base/sheets/zv_list_filter_edit_sheet.h
    src/base/sheets/zv_list_filter_edit_sheet.cpp
    src/base/dialogs/zv_saved_set_dialogs.h
    src/base/dialogs/zv_saved_set_dialogs.cpp
    src/base/dialogs/zv_field_select_dialog.h
    src/base/dialogs/zv_field_select_dialog.cpp)
