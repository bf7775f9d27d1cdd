# The DNA tabs and sections of a File record's form, its media tab, and the upload dialog the media tab opens.
target_sources(App PRIVATE
    src/widgets/metadata/zv_metadata_tabs.h
    src/widgets/metadata/zv_metadata_tabs.cpp
    src/widgets/metadata/zv_metadata_tab_section.h
    src/widgets/metadata/zv_metadata_tab_section.cpp
    src/widgets/metadata/zv_metadata_tab_media.h
    src/widgets/metadata/zv_metadata_tab_media.cpp
    src/widgets/zv_upload_dialog.h
    src/widgets/zv_upload_dialog.cpp)
