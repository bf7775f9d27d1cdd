# The controls that talk to the server: ordering, uploads, downloads, pictures of files, folder navigation, the
# spreadsheet and XML viewers, the slide-out frame and the chat room's parts.
target_sources(App PRIVATE
    src/core/mixins/zv_add_item_to_shop_cart_mixin.h
    src/core/mixins/zv_add_item_to_shop_cart_mixin.cpp)
target_sources(App PRIVATE
    src/widgets/platform/zv_file_upload_sequence.h
    src/widgets/platform/zv_file_upload_sequence.cpp
    src/widgets/platform/zv_drag_drop_file_upload.h
    src/widgets/platform/zv_drag_drop_file_upload.cpp
    src/widgets/platform/zv_browse_file_and_upload_button.h
    src/widgets/platform/zv_browse_file_and_upload_button.cpp)
target_sources(App PRIVATE
    src/widgets/buttons/zv_download_buttons.h
    src/widgets/buttons/zv_download_buttons.cpp)
target_sources(App PRIVATE
    src/widgets/zv_file_thumbnail.h
    src/widgets/zv_file_thumbnail.cpp
    src/widgets/zv_file_content_icon.h
    src/widgets/zv_file_content_icon.cpp)
target_sources(App PRIVATE
    src/widgets/zv_folder_path.h
    src/widgets/zv_folder_path.cpp
    src/widgets/zv_folder_child_items_indicator.h
    src/widgets/zv_folder_child_items_indicator.cpp
    src/widgets/zv_resource_lock_icon.h
    src/widgets/zv_resource_lock_icon.cpp
    src/widgets/fabs/zv_folder_fab.h
    src/widgets/fabs/zv_folder_fab.cpp)
target_sources(App PRIVATE
    src/widgets/slideout/zv_slideout_scaffold.h
    src/widgets/slideout/zv_slideout_scaffold.cpp)
target_sources(App PRIVATE
    src/widgets/zv_spreadsheet_viewer.h
    src/widgets/zv_spreadsheet_viewer.cpp)
target_link_libraries(App PRIVATE pkg_spreadsheet)
target_sources(App PRIVATE
    src/widgets/zv_xml_viewer.h
    src/widgets/zv_xml_viewer.cpp)
target_sources(App PRIVATE
    src/widgets/chat/zv_chat_list.h
    src/widgets/chat/zv_chat_list.cpp
    src/widgets/chat/zv_chat_messages.h
    src/widgets/chat/zv_chat_messages.cpp
    src/widgets/chat/zv_chat_input.h
    src/widgets/chat/zv_chat_input.cpp)
