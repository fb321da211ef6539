/*
 * Queues answers per dialog kind and gives them out first in, first out. While it lives it is the
 * answerer of KwDialogs; its destructor puts the previous one back, so nested instances must end
 * in reverse order.
 */
#include "KwBetik.h"

#include "KwDialogs.h"

KwBetik::KwBetik()
    : m_onceki(KwDialogs::cevaplayici())
{
    KwDialogs::setCevaplayici(this);
}

KwBetik::~KwBetik()
{
    KwDialogs::setCevaplayici(m_onceki);
}

KwBetik &KwBetik::siradaki(const QString &tur, const QVariant &cevap)
{
    m_sira[tur].append(cevap);
    return *this;
}

std::optional<QVariant> KwBetik::cevap(const QString &tur, const QString &baslik)
{
    auto it = m_sira.find(tur);
    // An emptied queue counts like a kind never scripted, and nothing is logged then.
    if (it == m_sira.end() || it->isEmpty())
        return std::nullopt;
    sorulanlar << tur + QStringLiteral(": ") + baslik;
    return it->takeFirst();
}

int KwBetik::bekleyen() const
{
    int n = 0;
    for (const auto &l : m_sira)
        n += int(l.size());
    return n;
}
