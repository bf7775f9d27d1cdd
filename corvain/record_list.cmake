# The record list with its grid, table and tile views, and the data pager with its page-size select.
target_sources(App PRIVATE
    src/widgets/lists/zv_record_list.h
    src/widgets/lists/zv_record_list.cpp
    src/widgets/lists/zv_record_list_columns.h
    src/widgets/lists/sort_texts.h
    src/widgets/lists/sort_texts.cpp
    src/widgets/lists/zv_record_grid_view.h
    src/widgets/lists/zv_record_grid_view.cpp
    src/widgets/lists/zv_record_tile_view.h
    src/widgets/lists/zv_record_tile_view.cpp
    src/widgets/data_paging/zv_data_pager.h
    src/widgets/data_paging/zv_data_pager.cpp
    src/widgets/data_paging/zv_data_pager_limit_select.h
    src/widgets/data_paging/zv_data_pager_limit_select.cpp)
