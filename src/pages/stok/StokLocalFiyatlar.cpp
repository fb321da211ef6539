/*
 * Draws the price rows held by StokLocalFiyatlarBack and closes the page with the converted record
 * of the tapped one. Each `degisti` rebuilds the rows from scratch; a tap goes to the back object,
 * whose `secildi` comes later and ends the page.
 */
#include "StokLocalFiyatlar.h"

#include "KwListeCercevesi.h"
#include "KwNavigator.h"
#include "Static.h"
#include "StokDetayBack.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

StokLocalFiyatlar::StokLocalFiyatlar(qint64 stokId, qint64 birimId, std::optional<QVariantMap> cari, QWidget *parent)
    : QWidget(parent)
    , m_back(std::make_unique<StokLocalFiyatlarBack>(stokId, birimId, std::move(cari)))
{
    setObjectName(QStringLiteral("stokLocalFiyatlar"));
    auto *cerceve = new KwListeCercevesi(this, Static::getLangData(QStringLiteral("Stok Fiyatları")));
    m_satirlar = cerceve->listeEkle();
    connect(m_back.get(), &StokLocalFiyatlarBack::degisti, this, &StokLocalFiyatlar::ciz);
    connect(m_back.get(), &StokLocalFiyatlarBack::secildi, this,
        [this](const QVariantMap &kayit) { kwSayfaKapat(this, kayit); });
    // Comes after the connections: it emits `degisti` before it returns, and that signal draws the
    // first rows.
    m_back->stokFiyatlariGetir();
}

StokLocalFiyatlar::~StokLocalFiyatlar() = default;

void StokLocalFiyatlar::ciz()
{
    KwListeCercevesi::temizle(m_satirlar);
    const QList<QVariantMap> &l = m_back->fiyatlar();
    for (int i = 0; i < l.size(); ++i) {
        const QVariantMap f = l.at(i);
        auto *satir = new QPushButton;
        satir->setObjectName(QStringLiteral("fiyat_%1").arg(i));
        satir->setFlat(true);
        auto *sl = new QVBoxLayout(satir);
        // The label is rich text, so the texts are escaped; a "<" in a unit name would otherwise
        // be read as markup.
        sl->addWidget(
            new QLabel(QStringLiteral("<b>%1</b>%2")
                           .arg(m_back->fiyatBasligi(f).toHtmlEscaped(), StokDetayBack::fiyatEki(f).toHtmlEscaped())));
        sl->addWidget(new QLabel(StokDetayBack::fiyatTarihleri(f, QStringLiteral("CAPIBLOCK_MODIFIEDDATE"))));
        sl->addWidget(new QLabel(StokDetayBack::fiyatKodlari(f)));
        satir->setMinimumHeight(76);
        // The row is captured by value, so the tap doesn't depend on the list, which a reload
        // replaces.
        connect(satir, &QPushButton::clicked, this, [this, f] { m_back->stokFiyatSec(f); });
        m_satirlar->addWidget(satir);
        auto *c = new QFrame;
        c->setFrameShape(QFrame::HLine);
        m_satirlar->addWidget(c);
    }
    m_satirlar->addStretch(1);
}
