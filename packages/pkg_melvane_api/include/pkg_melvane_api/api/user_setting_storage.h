#pragma once

#include "pkg_melvane_api/api/user_setting_persister.h"

#include <QFuture>

// The write of one user setting as the settings functions of the application do it: a setting with a record id is
// saved; one without is looked up by its user and name and, when found, its entries are copied over the stored
// record, which is saved; only a lookup that reports "unavailable" creates it. Every other failure fails the write
// and creates nothing. The stored record is then read back.
namespace UserSettingStorage {

struct Stored
{
    QString name; // the name of the Create or Save reply, under which the record is cached
    UserSettingPersisterGetUserSettingByIdResult record;
};

// Fails with the ErrorResult of the step that failed.
[[nodiscard]] QFuture<Stored> write(const JsonObjectV2& setting);

} // namespace UserSettingStorage
