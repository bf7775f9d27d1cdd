# The metadata input pages of the test bench and their shared settings model.
target_sources(App PRIVATE
    src/base/applications/zv_test_app/widgets/zv_test_md_pages.h
    src/base/applications/zv_test_app/widgets/zv_test_md_pages.cpp)
