#pragma once
// A sequence of records (or of owners of records) kept in blocks of at most Blokgrootte records,
// in order, for the sorted index tables: inserting or removing a record moves the records
// of its block only, not those of the whole table, so that a change costs what it changes
// at any size. Positions are 0-based over the whole sequence; a position is found by a
// bisection over the blocks' first positions. Iterators are random access (they keep the
// block they stand in, so a walk in order costs no search per step); a change to the
// sequence invalidates them.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

template <typename T, size_t B = 8192>
class ClsBlokrij {
    static_assert(B >= 4);
    static constexpr bool Kopieerbaar = std::is_copy_constructible_v<T>;

public:
    // A block holds up to this many records; a full one is cut into blocks filled to half,
    // and a block that shrinks below a quarter joins a neighbour when both fit in a half.
    static constexpr size_t Blokgrootte = B;

    using value_type = T;
    using size_type = size_t;

    template <bool Const>
    class Iterator {
        using Rij = std::conditional_t<Const, const ClsBlokrij, ClsBlokrij>;

    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const T*, T*>;
        using reference = std::conditional_t<Const, const T&, T&>;

        Iterator() = default;
        Iterator(Rij* rij, size_t i) : m_rij(rij), m_i(i) {}
        operator Iterator<true>() const
            requires(!Const)
        {
            return Iterator<true>(m_rij, m_i);
        }

        reference operator*() const
        {
            if (m_i < m_van || m_i >= m_tot) {
                m_blok = m_rij->blokVan(m_i);
                m_van = m_rij->m_begin[m_blok];
                m_tot = m_van + m_rij->m_blokken[m_blok].size();
            }
            return m_rij->m_blokken[m_blok][m_i - m_van];
        }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }

        Iterator& operator++()
        {
            ++m_i;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator kopie = *this;
            ++m_i;
            return kopie;
        }
        Iterator& operator--()
        {
            --m_i;
            return *this;
        }
        Iterator operator--(int)
        {
            Iterator kopie = *this;
            --m_i;
            return kopie;
        }
        Iterator& operator+=(difference_type n)
        {
            m_i = size_t(difference_type(m_i) + n);
            return *this;
        }
        Iterator& operator-=(difference_type n)
        {
            m_i = size_t(difference_type(m_i) - n);
            return *this;
        }
        friend Iterator operator+(Iterator a, difference_type n) { return a += n; }
        friend Iterator operator+(difference_type n, Iterator a) { return a += n; }
        friend Iterator operator-(Iterator a, difference_type n) { return a -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b)
        {
            return difference_type(a.m_i) - difference_type(b.m_i);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.m_i == b.m_i; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.m_i <=> b.m_i; }

        size_t positie() const { return m_i; }

    private:
        Rij* m_rij = nullptr;
        size_t m_i = 0;
        // The block last stood in, and its positions [van, tot).
        mutable size_t m_blok = 0;
        mutable size_t m_van = 1;
        mutable size_t m_tot = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    ClsBlokrij() = default;
    explicit ClsBlokrij(std::vector<T> records) { assign(std::move(records)); }

    size_t size() const { return m_aantal; }
    bool empty() const { return m_aantal == 0; }

    T& operator[](size_t i)
    {
        const size_t b = blokVan(i);
        return m_blokken[b][i - m_begin[b]];
    }
    const T& operator[](size_t i) const
    {
        const size_t b = blokVan(i);
        return m_blokken[b][i - m_begin[b]];
    }
    const T& front() const { return m_blokken.front().front(); }
    const T& back() const { return m_blokken.back().back(); }
    T& back() { return m_blokken.back().back(); }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, m_aantal); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, m_aantal); }
    std::reverse_iterator<iterator> rbegin() { return std::reverse_iterator<iterator>(end()); }
    std::reverse_iterator<iterator> rend() { return std::reverse_iterator<iterator>(begin()); }

    // The whole sequence as one array, in order.
    std::vector<T> naarVector() const
        requires Kopieerbaar
    {
        std::vector<T> uit;
        uit.reserve(m_aantal);
        for (const std::vector<T>& blok : m_blokken)
            uit.insert(uit.end(), blok.begin(), blok.end());
        return uit;
    }
    // The whole sequence moved out into one array, in order; the sequence is left empty.
    std::vector<T> neemAlles()
    {
        std::vector<T> uit;
        uit.reserve(m_aantal);
        for (std::vector<T>& blok : m_blokken)
            uit.insert(uit.end(), std::make_move_iterator(blok.begin()), std::make_move_iterator(blok.end()));
        clear();
        return uit;
    }
    // Takes the records of an array as the sequence, in blocks filled to half, so that the
    // first insertions after a load split none.
    void assign(std::vector<T> records)
    {
        clear();
        const size_t vulling = Blokgrootte / 2;
        for (size_t van = 0; van < records.size(); van += vulling) {
            const size_t tot = std::min(records.size(), van + vulling);
            std::vector<T> blok;
            blok.reserve(Blokgrootte);
            blok.insert(blok.end(), std::make_move_iterator(records.begin() + std::ptrdiff_t(van)),
                        std::make_move_iterator(records.begin() + std::ptrdiff_t(tot)));
            m_begin.push_back(van);
            m_blokken.push_back(std::move(blok));
        }
        m_aantal = records.size();
    }
    // Fills the sequence with n records that vul writes, block after block, straight into
    // their blocks (vul(doel, aantal)): a load without an array of all of them beside the
    // blocks. Blocks are filled to half, their room no larger; the first insertion into one
    // gives it the room of a whole block. Should vul raise, the sequence is left empty.
    template <typename Vul>
    void vulUit(size_t n, Vul&& vul)
        requires std::is_trivially_copyable_v<T>
    {
        clear();
        std::vector<std::vector<T>> blokken;
        std::vector<size_t> begin;
        const size_t vulling = Blokgrootte / 2;
        blokken.reserve((n + vulling - 1) / vulling);
        for (size_t van = 0; van < n; van += vulling) {
            std::vector<T> blok(std::min(n - van, vulling));
            vul(blok.data(), blok.size());
            begin.push_back(van);
            blokken.push_back(std::move(blok));
        }
        m_blokken = std::move(blokken);
        m_begin = std::move(begin);
        m_aantal = n;
    }
    void clear()
    {
        m_blokken.clear();
        m_begin.clear();
        m_aantal = 0;
    }

    // Calls doe(span) for the stretches of the positions [van, tot), in order, one per
    // block they touch.
    template <typename Doe>
    void voorStukken(size_t van, size_t tot, Doe&& doe) const
    {
        if (van >= tot)
            return;
        for (size_t b = blokVan(van); van < tot; ++b) {
            const std::vector<T>& blok = m_blokken[b];
            const size_t begin = van - m_begin[b];
            const size_t n = std::min(blok.size() - begin, tot - van);
            doe(std::span<const T>(blok.data() + begin, n));
            van += n;
        }
    }
    template <typename Doe>
    void voorStukken(Doe&& doe) const
    {
        voorStukken(0, m_aantal, std::forward<Doe>(doe));
    }

    // The first position whose record is not before the key, and the first whose record is
    // after it, under the order kleiner: the block by its last record, then within it.
    template <typename K, typename V>
    size_t ondergrens(const K& sleutel, V kleiner) const
    {
        const auto blok = std::partition_point(m_blokken.begin(), m_blokken.end(), [&](const std::vector<T>& b) {
            return kleiner(b.back(), sleutel);
        });
        if (blok == m_blokken.end())
            return m_aantal;
        const auto b = size_t(blok - m_blokken.begin());
        return m_begin[b] + size_t(std::lower_bound(blok->begin(), blok->end(), sleutel, kleiner) - blok->begin());
    }
    template <typename K, typename V>
    size_t bovengrens(const K& sleutel, V kleiner) const
    {
        const auto blok = std::partition_point(m_blokken.begin(), m_blokken.end(), [&](const std::vector<T>& b) {
            return !kleiner(sleutel, b.back());
        });
        if (blok == m_blokken.end())
            return m_aantal;
        const auto b = size_t(blok - m_blokken.begin());
        return m_begin[b] + size_t(std::upper_bound(blok->begin(), blok->end(), sleutel, kleiner) - blok->begin());
    }
    // The position of the record that isHet picks, looked for in the blocks that may hold
    // records equal to the key: from the block the key's lower bound falls in (found by the
    // blocks' last records, voor(record, key) for a record before the key) on, walking each
    // block without a comparison, up to the block whose last record lies after the key
    // (na(key, record)). nullopt when none of those blocks holds it.
    template <typename K, typename V, typename N, typename Is>
    std::optional<size_t> zoekBijSleutel(const K& sleutel, V voor, N na, Is isHet) const
    {
        auto blok = std::partition_point(m_blokken.begin(), m_blokken.end(), [&](const std::vector<T>& b) {
            return voor(b.back(), sleutel);
        });
        for (; blok != m_blokken.end(); ++blok) {
            const auto gevonden = std::find_if(blok->begin(), blok->end(), isHet);
            if (gevonden != blok->end())
                return m_begin[size_t(blok - m_blokken.begin())] + size_t(gevonden - blok->begin());
            if (na(sleutel, blok->back()))
                break;
        }
        return std::nullopt;
    }
    template <typename K, typename V>
    std::pair<size_t, size_t> gelijkeReeks(const K& sleutel, V kleiner) const
    {
        const size_t van = ondergrens(sleutel, kleiner);
        if (van == m_aantal || kleiner(sleutel, (*this)[van]))
            return {van, van};
        return {van, bovengrens(sleutel, kleiner)};
    }

    void push_back(T record) { insert(m_aantal, std::move(record)); }
    void insert(size_t positie, T record) { insertLopend(positie, std::make_move_iterator(&record), 1); }
    iterator insert(const_iterator plek, T record)
    {
        insert(plek.positie(), std::move(record));
        return iterator(this, plek.positie());
    }
    // Inserts n records before the position; a long run goes in as blocks of its own.
    void insert(size_t positie, const T* records, size_t n)
        requires Kopieerbaar
    {
        insertLopend(positie, records, n);
    }

private:
    template <typename It>
    void insertLopend(size_t positie, It records, size_t n)
    {
        assert(positie <= m_aantal);
        if (n == 0)
            return;
        if (m_blokken.empty()) {
            std::vector<T> blok;
            blok.reserve(std::max(n, Blokgrootte));
            blok.insert(blok.end(), records, records + std::ptrdiff_t(n));
            assign(std::move(blok));
            return;
        }
        if (positie == m_aantal && m_blokken.back().size() == Blokgrootte && n < Blokgrootte) {
            // Behind a full last block (a load appending record by record): a new block.
            std::vector<T> blok;
            blok.reserve(Blokgrootte);
            blok.insert(blok.end(), records, records + std::ptrdiff_t(n));
            m_begin.push_back(m_aantal);
            m_blokken.push_back(std::move(blok));
            m_aantal += n;
            return;
        }
        // At the end the last block takes them; otherwise the block that holds the position.
        const size_t b = positie == m_aantal ? m_blokken.size() - 1 : blokVan(positie);
        std::vector<T>& blok = m_blokken[b];
        const size_t binnen = positie - m_begin[b];
        if (blok.size() + n <= Blokgrootte) {
            blok.insert(blok.begin() + std::ptrdiff_t(binnen), records, records + std::ptrdiff_t(n));
        } else {
            // The block with the run put in, cut again into blocks filled to half.
            std::vector<T> samen;
            samen.reserve(blok.size() + n);
            const auto verplaats = [](auto van, auto tot) { return std::pair{std::make_move_iterator(van), std::make_move_iterator(tot)}; };
            const auto voor = verplaats(blok.begin(), blok.begin() + std::ptrdiff_t(binnen));
            samen.insert(samen.end(), voor.first, voor.second);
            samen.insert(samen.end(), records, records + std::ptrdiff_t(n));
            const auto na = verplaats(blok.begin() + std::ptrdiff_t(binnen), blok.end());
            samen.insert(samen.end(), na.first, na.second);
            std::vector<std::vector<T>> delen;
            const size_t vulling = Blokgrootte / 2;
            for (size_t van = 0; van < samen.size(); van += vulling) {
                std::vector<T> deel;
                deel.reserve(Blokgrootte);
                const auto stuk = verplaats(samen.begin() + std::ptrdiff_t(van),
                                            samen.begin() + std::ptrdiff_t(std::min(samen.size(), van + vulling)));
                deel.insert(deel.end(), stuk.first, stuk.second);
                delen.push_back(std::move(deel));
            }
            m_blokken[b] = std::move(delen.front());
            m_blokken.insert(m_blokken.begin() + std::ptrdiff_t(b + 1), std::make_move_iterator(delen.begin() + 1),
                             std::make_move_iterator(delen.end()));
            m_begin.resize(m_blokken.size());
        }
        m_aantal += n;
        herbegin(b);
    }

public:
    // Removes the positions [van, tot).
    void erase(size_t van, size_t tot)
    {
        assert(van <= tot && tot <= m_aantal);
        if (van == tot)
            return;
        const size_t eerste = blokVan(van);
        size_t b = eerste;
        size_t weg = tot - van;
        size_t binnen = van - m_begin[b];
        while (weg > 0) {
            std::vector<T>& blok = m_blokken[b];
            const size_t n = std::min(blok.size() - binnen, weg);
            blok.erase(blok.begin() + std::ptrdiff_t(binnen), blok.begin() + std::ptrdiff_t(binnen + n));
            weg -= n;
            binnen = 0;
            ++b;
        }
        m_aantal -= tot - van;
        voegKleineSamen(eerste, b);
    }
    iterator erase(const_iterator plek)
    {
        erase(plek.positie(), plek.positie() + 1);
        return iterator(this, plek.positie());
    }
    // Removes the records at the positions, given rising and each once: each block is closed
    // up once, whatever the number removed from it.
    void eraseMany(std::span<const size_t> posities)
    {
        if (posities.empty())
            return;
        size_t i = 0;
        const size_t eerste = blokVan(posities.front());
        size_t laatste = eerste;
        while (i < posities.size()) {
            const size_t b = blokVan(posities[i]);
            std::vector<T>& blok = m_blokken[b];
            const size_t van = m_begin[b];
            const size_t tot = van + blok.size();
            size_t doel = posities[i] - van;
            size_t lees = doel;
            while (lees < blok.size()) {
                if (i < posities.size() && posities[i] == van + lees) {
                    ++i;
                    ++lees;
                    continue;
                }
                if (i < posities.size() && posities[i] < tot) {
                    blok[doel++] = std::move(blok[lees++]);
                    continue;
                }
                // No more removals in this block: the rest moves up in one step.
                if constexpr (std::is_trivially_copyable_v<T>)
                    std::memmove(static_cast<void*>(blok.data() + doel), blok.data() + lees, (blok.size() - lees) * sizeof(T));
                else
                    std::move(blok.begin() + std::ptrdiff_t(lees), blok.end(), blok.begin() + std::ptrdiff_t(doel));
                doel += blok.size() - lees;
                lees = blok.size();
            }
            blok.resize(doel);
            laatste = b;
        }
        m_aantal -= posities.size();
        voegKleineSamen(eerste, laatste + 1);
    }

    void pop_back() { erase(m_aantal - 1, m_aantal); }
    // Blocks take their room as they fill: nothing to reserve ahead.
    void reserve(size_t) {}
    // For checks: the number of records in each block, in order.
    std::vector<size_t> blokgroottes() const
    {
        std::vector<size_t> groottes;
        for (const std::vector<T>& blok : m_blokken)
            groottes.push_back(blok.size());
        return groottes;
    }

private:
    // The block that holds position i (below size()).
    size_t blokVan(size_t i) const
    {
        assert(i < m_aantal);
        return size_t(std::upper_bound(m_begin.begin(), m_begin.end(), i) - m_begin.begin()) - 1;
    }
    // The first positions of the blocks from b on, after a change in block b.
    void herbegin(size_t b)
    {
        m_begin.resize(m_blokken.size());
        for (size_t k = b; k < m_blokken.size(); ++k)
            m_begin[k] = k == 0 ? 0 : m_begin[k - 1] + m_blokken[k - 1].size();
    }
    // After removals in the blocks [van, tot): empty blocks go, and a block below a quarter
    // joins its neighbour when both fit in one; then the first positions anew.
    void voegKleineSamen(size_t van, size_t tot)
    {
        size_t b = van;
        size_t rest = tot - van;   // touched blocks not yet looked at
        while (rest > 0 && b < m_blokken.size()) {
            if (m_blokken[b].empty()) {
                m_blokken.erase(m_blokken.begin() + std::ptrdiff_t(b));
                --rest;
                continue;
            }
            if (m_blokken[b].size() < Blokgrootte / 4 && b + 1 < m_blokken.size()
                && m_blokken[b].size() + m_blokken[b + 1].size() <= Blokgrootte / 2) {
                std::vector<T>& blok = m_blokken[b];
                blok.insert(blok.end(), std::make_move_iterator(m_blokken[b + 1].begin()),
                            std::make_move_iterator(m_blokken[b + 1].end()));
                m_blokken.erase(m_blokken.begin() + std::ptrdiff_t(b + 1));
                if (rest > 1)
                    --rest;   // the neighbour was one of them
            }
            ++b;
            --rest;
        }
        if (van > 0 && van < m_blokken.size() && m_blokken[van].size() < Blokgrootte / 4
            && m_blokken[van - 1].size() + m_blokken[van].size() <= Blokgrootte / 2) {
            m_blokken[van - 1].insert(m_blokken[van - 1].end(), std::make_move_iterator(m_blokken[van].begin()),
                                      std::make_move_iterator(m_blokken[van].end()));
            m_blokken.erase(m_blokken.begin() + std::ptrdiff_t(van));
            --van;
        }
        herbegin(std::min(van, m_blokken.size()));
    }

    std::vector<std::vector<T>> m_blokken;   // none empty
    std::vector<size_t> m_begin;             // the first position of each block
    size_t m_aantal = 0;
};
