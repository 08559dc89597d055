// The settings keys of the default company and product names, as the tests write them.
#pragma once

namespace testsupport {

// The settings key: the user's under HKEY_CURRENT_USER, the machine's under
// HKEY_LOCAL_MACHINE.
inline constexpr wchar_t kSettingsKey[] = L"Software\\Tandrel\\Tandrel Telorand";
// The policy key, under either root.
inline constexpr wchar_t kPolicyKey[] = L"Software\\Policies\\Tandrel\\Tandrel Telorand";

}  // namespace testsupport
