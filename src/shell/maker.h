#pragma once

#include <array>

// Values that belong to the maker rather than to the program: its mailboxes and the
// places where its databank program installs itself. Kept together so that a new
// address or install folder is changed here and nowhere else.
namespace velmora::shell::maker {

inline constexpr const char* kSupportMailbox = "support@example.com";
inline constexpr const char* kAlternativeSupportMailbox = "help@example.org";
inline constexpr const char* kOrderMailbox = "orders@example.com";

// Where the databank program is looked for when the user has stored no folder of their
// own (or it no longer holds the program), in this order; "~/" is the user's home
// folder. The program folder is tried after these.
inline constexpr std::array<const char*, 3> kDatabankFolders = {"/opt/quorrel/", "/usr/local/lib/quorrel/",
                                                                "~/.local/share/quorrel/"};

}  // namespace velmora::shell::maker
