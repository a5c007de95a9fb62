#pragma once

#include <QString>
#include <QStringList>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace kx::db::detail {

// The names of a row and an index over them, on a hash that folds letter case the way the compare
// does, so that names equal without regard to case meet on one hash. A row of a few names is gone
// through by hash; a wider one has an open-addressing table.
struct RowColumns {
    QStringList names;
    QVarLengthArray<quint32, 8> hashes; // of each name
    // (hash << 32) | (index + 1), a power of two long, 0 is empty; only for rows of more than kFew names.
    std::vector<quint64> places;
    // The names in their order, hashed as hashOf() does: what the row helpers find their statement by.
    quint64 signature = 0;
    static constexpr qsizetype kFew = 8;

    // Four characters at a time. Setting the 0x20 bit folds the ASCII letters (it also merges a few
    // signs with others, which only makes more names meet on one hash); another character counts as
    // the ASCII letter it folds to, or as nothing in particular.
    template <class C> static quint64 foldedBlock(const C* p, qsizetype n)
    {
        quint64 block = 0;
        for (qsizetype i = 0; i < n; ++i) {
            char32_t u = static_cast<char32_t>(p[i]);
            if (u >= 0x80) {
                u = QChar::toCaseFolded(u);
                if (u >= 0x80) u = 0x60;
            }
            block |= static_cast<quint64>(u | 0x20) << (16 * i);
        }
        return block;
    }
    template <class C> static quint32 hashOf(const C* p, qsizetype n)
    {
        quint64 h = 14695981039346656037ULL ^ static_cast<quint64>(n);
        for (; n >= 4; p += 4, n -= 4) {
            quint64 block;
            if constexpr (sizeof(C) == 2) {
                std::memcpy(&block, p, sizeof block);
            } else {
                block = quint64(p[0]) | quint64(p[1]) << 16 | quint64(p[2]) << 32 | quint64(p[3]) << 48;
            }
            block = block & 0xff80ff80ff80ff80ULL ? foldedBlock(p, 4) : block | 0x0020002000200020ULL;
            h = (h ^ block) * 1099511628211ULL;
        }
        if (n > 0) h = (h ^ foldedBlock(p, n)) * 1099511628211ULL;
        return static_cast<quint32>(h ^ (h >> 32));
    }
    static quint32 hashOf(QStringView name) { return hashOf(name.utf16(), name.size()); }
    static quint32 hashOf(QLatin1String name)
    {
        return hashOf(reinterpret_cast<const uchar*>(name.data()), name.size());
    }

    // Simple case folding keeps the length, so most names are told apart by it alone; most are then
    // spelled exactly as the engine gives them.
    static bool sameName(QStringView a, QStringView b)
    {
        if (a.size() != b.size()) return false;
        if (std::memcmp(a.utf16(), b.utf16(), static_cast<std::size_t>(a.size()) * sizeof(char16_t)) == 0)
            return true;
        return sameLetters(a, b.utf16());
    }
    static bool sameName(QStringView a, QLatin1String b)
    {
        return a.size() == b.size() && sameLetters(a, reinterpret_cast<const uchar*>(b.data()));
    }
    template <class C> static bool sameLetters(QStringView a, const C* b)
    {
        for (qsizetype i = 0; i < a.size(); ++i) {
            char16_t x = a[i].unicode(), y = static_cast<char16_t>(b[i]);
            if (x == y) continue;
            if ((x | y) >= 0x80) {
                if constexpr (sizeof(C) == 2)
                    return a.compare(QStringView(b, a.size()), Qt::CaseInsensitive) == 0;
                else
                    return a.compare(QLatin1String(reinterpret_cast<const char*>(b), a.size()),
                                     Qt::CaseInsensitive) == 0;
            }
            if (x >= 'A' && x <= 'Z') x += 'a' - 'A';
            if (y >= 'A' && y <= 'Z') y += 'a' - 'A';
            if (x != y) return false;
        }
        return true;
    }

    template <class Name> int find(Name name, quint32 h) const
    {
        if (places.empty()) {
            for (qsizetype i = 0; i < hashes.size(); ++i)
                if (hashes[i] == h && sameName(names[i], name)) return static_cast<int>(i);
            return -1;
        }
        const std::size_t mask = places.size() - 1;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            const quint64 e = places[i];
            if (!e) return -1;
            const qsizetype at = static_cast<qsizetype>(e & 0xffffffffu) - 1;
            if (static_cast<quint32>(e >> 32) == h && sameName(names[at], name)) return static_cast<int>(at);
        }
    }

    void reserve(qsizetype n)
    {
        names.reserve(n);
        hashes.reserve(n);
    }

    // Appends a name; a name there already keeps finding its first place. known: it is not there.
    void add(const QString& name, quint32 h, bool known = false)
    {
        const bool there = !known && find(QStringView(name), h) >= 0;
        names << name;
        hashes.push_back(h);
        signature = (signature ^ h) * 1099511628211ULL + 1;
        if (names.size() <= kFew) return;
        if (static_cast<std::size_t>(names.size()) * 2 > places.size()) {
            rehash(std::max<std::size_t>(32, places.size() * 2));
        } else if (!there) {
            place((quint64(h) << 32) | quint64(names.size()));
        }
    }

    static std::shared_ptr<RowColumns> of(const QStringList& names)
    {
        auto c = std::make_shared<RowColumns>();
        c->reserve(names.size());
        for (const QString& n : names) c->add(n, hashOf(n));
        return c;
    }

private:
    void place(quint64 entry)
    {
        const std::size_t mask = places.size() - 1;
        std::size_t i = static_cast<std::size_t>(entry >> 32) & mask;
        while (places[i]) i = (i + 1) & mask;
        places[i] = entry;
    }
    // All the names placed again, each where a name equal to it is not placed already.
    void rehash(std::size_t size)
    {
        std::size_t fits = size;
        while (fits < static_cast<std::size_t>(names.size()) * 2) fits *= 2;
        places.assign(fits, 0);
        for (qsizetype i = 0; i < names.size(); ++i) {
            const quint32 h = hashes[i];
            bool placed = false;
            for (std::size_t at = h & (fits - 1); places[at]; at = (at + 1) & (fits - 1)) {
                const quint64 e = places[at];
                if (static_cast<quint32>(e >> 32) == h &&
                    sameName(names[static_cast<qsizetype>(e & 0xffffffffu) - 1], QStringView(names[i]))) {
                    placed = true;
                    break;
                }
            }
            if (!placed) place((quint64(h) << 32) | quint64(i + 1));
        }
    }
};

} // namespace kx::db::detail
