# The controls that talk to the server: ordering, uploads, downloads, pictures of files, folder navigation, the
# spreadsheet and XML viewers, the slide-out frame and the chat room's parts.
target_sources(App PRIVATE
    src/core/mixins/zv_add_item_to_shop_cart_mixin.h
    src/core/mixins/zv_add_item_to_shop_cart_mixin.cpp)
