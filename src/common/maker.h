#pragma once

// Values that belong to the maker rather than to the program: its name, postal address,
// telephone, mailboxes and web sites, and the places where its databank program installs
// itself. Kept together, below every library, so that the windows that show them, the
// actions that open them and the checks of those actions all read the same values: a new
// host or mailbox is changed here and nowhere else. The maker, its sites and mailboxes are
// examples on reserved domains.

#include <QString>

#include <array>
#include <string_view>

namespace velmora::maker {

inline constexpr const char* kName = "Korvath Publishing";
// The postal address, one line each, the country last.
inline constexpr std::array<const char*, 3> kPostalAddress = {"P.O. Box 100", "Exampleton, EX 00000", "Canada"};
inline constexpr const char* kTelephone = "+1 555 0100";

inline constexpr const char* kSupportMailbox = "support@example.com";
inline constexpr const char* kAlternativeSupportMailbox = "help@example.org";
inline constexpr const char* kOrderMailbox = "orders@example.com";

// The mailboxes by the names that a window's mail link gives them.
struct NamedMailbox {
    std::string_view name;
    const char* address;
};
inline constexpr std::array<NamedMailbox, 3> kMailboxes = {{
    {"orders", kOrderMailbox},
    {"support", kSupportMailbox},
    {"help", kAlternativeSupportMailbox},
}};

// The mailbox called `name`, or nullptr.
inline const char* mailboxNamed(std::string_view name) {
    for (const NamedMailbox& m : kMailboxes) {
        if (m.name == name)
            return m.address;
    }
    return nullptr;
}

// The hosts of the maker's web sites; site n is kSites[n - 1]. Every web address of the
// program is built from one of them.
inline constexpr std::array<const char*, 6> kSites = {
    "example.com", "example.org", "example.net", "velmora.example.com", "korvath.example.org", "sorvani.example.net",
};

inline constexpr bool isSite(int site) { return site >= 1 && site <= int(kSites.size()); }

// How a window writes an address of a site: in full ("https://www.HOST/PATH"), or without
// scheme as people type it ("www.HOST/PATH").
enum class AddressForm { Full, WithoutScheme };

// The address of `path` ("/upgrades.htm", or empty for the bare host) on the site `site`
// (1 to 6, see isSite()).
inline QString siteAddress(int site, AddressForm form, const QString& path = {}) {
    const QString host = QString::fromLatin1(kSites.at(site - 1));
    return QLatin1String(form == AddressForm::Full ? "https://www." : "www.") + host + path;
}

// A mail link to `mailbox`, written as the program shows it: "mailto: " with one blank.
inline QString mailLink(const char* mailbox) { return QLatin1String("mailto: ") + QString::fromLatin1(mailbox); }

// Where the databank program is looked for when the user has stored no folder of their
// own (or it no longer holds the program), in this order; "~/" is the user's home
// folder. The program folder is tried after these.
inline constexpr std::array<const char*, 3> kDatabankFolders = {"/opt/quorrel/", "/usr/local/lib/quorrel/",
                                                                "~/.local/share/quorrel/"};

}  // namespace velmora::maker
