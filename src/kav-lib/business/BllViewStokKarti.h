#pragma once

#include "BaseRepository.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

// One entry of the search-options menu: the option key, its title (a language key or a
// quoted text) and whether a divider follows it.
struct AramaSecenegi
{
    QString anahtar;
    QString baslik;
    bool ayracVar = true;
};

// The search-options menu without its drawing: the entries for a document kind and the
// toggling that writes into the caller's options map and tells the caller.
class AramaParametreMenusu
{
public:
    AramaParametreMenusu(QVariantMap *parametreler, std::function<void()> degisti, int trCode);

    const QList<AramaSecenegi> &girdiler() const { return m_girdiler; }
    bool deger(const QString &anahtar) const;
    void degistir(const QString &anahtar, bool deger);

private:
    QVariantMap *m_parametreler;
    std::function<void()> m_degisti;
    QList<AramaSecenegi> m_girdiler;
};

// The repository over the item view VW_ITEMS: the view itself and the local searches.
class BllViewStokKarti : public BaseRepository
{
public:
    BllViewStokKarti();

    void createStokKartiView(bool drop);

    // kosul is empty or begins with " AND "; kosulDegerleri are the values of its placeholders.
    QList<QVariantMap> stokAra(const QString &aranan, const QString &kosul, const QVariantList &kosulDegerleri,
                               int trCode, const std::optional<QVariantMap> &aramaParametreleri = std::nullopt,
                               bool iade = false) const;

    // Nothing when the company forbids changing the options.
    std::optional<AramaParametreMenusu> aramaParametre(QVariantMap *parametreler, std::function<void()> degisti,
                                                       int trCode = -1) const;

    static QList<QVariantMap> groupItems(const QList<QVariantMap> &satirlar);

    // The column passed through the same replacements as Ortak::trLowerCase.
    static QString katlanmisKolon(const QString &kolon);
    // "%" + text + "%" with the LIKE wildcards of the text escaped by '\'.
    static QString iceren(const QString &metin);
};
