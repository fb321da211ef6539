/*
 * Fills placeholders in a template kept as a list of pieces, each marked as open template text or
 * as a filled-in value. Replacement searches open pieces only, so a value that happens to contain
 * a placeholder is left as it is by later calls. The final text is the pieces joined in order.
 */
#include "YaziSablonu.h"

YaziSablonu::YaziSablonu(const QString &metin)
{
    if (!metin.isEmpty())
        m_parcalar.append({ metin, false });
}

template <typename F> void YaziSablonu::degistir(const QString &yerTutucu, F yeni)
{
    if (yerTutucu.isEmpty())
        return;
    QList<Parca> sonuc;
    sonuc.reserve(m_parcalar.size());
    for (Parca &p : m_parcalar) {
        if (p.dolu || p.metin.indexOf(yerTutucu) < 0) {
            // Moving is possible because the old list is replaced as a whole at the end.
            sonuc.append(std::move(p));
            continue;
        }
        qsizetype bas = 0;
        for (;;) {
            const qsizetype i = p.metin.indexOf(yerTutucu, bas);
            if (i < 0)
                break;
            // With "a{x}b" and the value "1" for {x} the result is "a" open, "1" filled and "b"
            // open; empty stretches add no piece.
            if (i > bas)
                sonuc.append({ p.metin.mid(bas, i - bas), false });
            yeni(sonuc);
            bas = i + yerTutucu.size();
        }
        if (bas < p.metin.size())
            sonuc.append({ p.metin.mid(bas), false });
    }
    m_parcalar = std::move(sonuc);
}

void YaziSablonu::doldur(const QString &yerTutucu, const QString &deger)
{
    degistir(yerTutucu, [&](QList<Parca> &hedef) { hedef.append({ deger, true }); });
}

void YaziSablonu::yerlestir(const QString &yerTutucu, const YaziSablonu &blok)
{
    // The block's pieces keep their marks, so placeholders still open in it can be filled after it
    // is placed.
    degistir(yerTutucu, [&](QList<Parca> &hedef) { hedef.append(blok.m_parcalar); });
}

void YaziSablonu::ekle(const YaziSablonu &diger)
{
    m_parcalar.append(diger.m_parcalar);
}

void YaziSablonu::ekle(const QString &sablonMetni)
{
    if (!sablonMetni.isEmpty())
        m_parcalar.append({ sablonMetni, false });
}

// Each piece is searched alone, so a placeholder divided between two pieces is not found.
bool YaziSablonu::icerir(const QString &yerTutucu) const
{
    for (const Parca &p : m_parcalar)
        if (!p.dolu && p.metin.contains(yerTutucu))
            return true;
    return false;
}

QString YaziSablonu::metin() const
{
    QString s;
    for (const Parca &p : m_parcalar)
        s += p.metin;
    return s;
}
