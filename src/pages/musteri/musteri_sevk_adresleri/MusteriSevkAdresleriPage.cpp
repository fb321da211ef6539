/*
 * Lists the shipping addresses of a customer and lets the user search, add, edit or pick one, or
 * show one on the map. Every read replaces the row list and the table model together, so a table
 * row number is also the index into the row list, and the click handlers depend on that. A click
 * on the map column opens the map; elsewhere the mode decides whether the row is returned as the
 * page's result or opened in the form. The list is read again once the form is closed.
 */
#include "MusteriSevkAdresleriPage.h"

#include "KwAppBar.h"
#include "KwListeCercevesi.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwTema.h"
#include "M_CLCARD.h"
#include "M_SHIPINFO.h"
#include "MusteriSevkAdresiEkleGuncellePage.h"
#include "Static.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr char16_t sehirIkonu = 0xe7f1; // location_city
constexpr char16_t haritaIkonu = 0xe55b; // map
constexpr char16_t ekleIkonu = 0xe145; // add

QString metinDegeri(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}
} // namespace

MusteriSevkAdresleriPage::MusteriSevkAdresleriPage(QVariantMap cari, int mod, QWidget *parent)
    : QWidget(parent)
    , m_cari(std::move(cari))
    , m_mod(mod)
    , m_liste(new QTableView)
    , m_model(new QStandardItemModel(this))
    , m_durum(new QLabel)
{
    setObjectName(QStringLiteral("musteriSevkAdresleriPage"));
    auto *cerceve = new KwListeCercevesi(
        this, Static::getLangData(QStringLiteral("sevk_adresleri")), KwAppBar::Gorunum::Tema);
    QVBoxLayout *kolon = cerceve->kolon();

    KwSearchBar::Ayarlar a;
    // The submitted text is not needed, because getSevkAdresleri takes it from the search field
    // itself; reloads after the form therefore keep the search.
    a.onSubmit = [this](const QString &) { getSevkAdresleri(); };
    m_arama = cerceve->aramaEkle(a, QStringLiteral("aramaAlani"));

    m_liste->setObjectName(QStringLiteral("adresListesi"));
    m_liste->setModel(m_model);
    m_liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setShowGrid(false);
    m_liste->setWordWrap(true);
    m_liste->setIconSize(QSize(28, 28));
    m_liste->horizontalHeader()->hide();
    m_liste->verticalHeader()->hide();
    m_liste->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_liste->horizontalHeader()->setStretchLastSection(false);
    connect(m_liste, &QTableView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == 1)
            haritaAc(i.row());
        else
            satirTiklandi(i.row());
    });
    connect(m_liste, &QTableView::activated, this, [this](const QModelIndex &i) { satirTiklandi(i.row()); });
    kolon->addWidget(m_liste, 1);
    m_durum->setObjectName(QStringLiteral("durumMetni"));
    m_durum->setAlignment(Qt::AlignCenter);
    m_durum->hide();
    // The list and the message have the same stretch and take turns: getSevkAdresleri hides one
    // when it shows the other.
    kolon->addWidget(m_durum, 1);

    QToolButton *ekle = cerceve->altEylemEkle(QStringLiteral("ekleButonu"), ekleIkonu);
    connect(ekle, &QToolButton::clicked, this, [this] { sevkAdresiEkleGuncelle(std::nullopt); });

    // Comes last because the read needs the search field, the model and the message label in
    // place.
    getSevkAdresleri();
}

void MusteriSevkAdresleriPage::getSevkAdresleri()
{
    // Both are emptied before the read, so a failed one leaves no old rows behind that could still
    // be opened or picked.
    m_model->clear();
    m_satirlar.clear();
    try {
        const qint64 ref = m_cari.value(QStringLiteral("LOGICALREF")).toLongLong();
        m_satirlar = m_bll.getSevkAdresleri(ref, m_arama->alan()->text());
    } catch (const std::exception &e) {
        qWarning() << "Sevk adresleri okunamadı:" << e.what();
        m_liste->hide();
        m_durum->setText(Static::getLangData(QStringLiteral("servise_baglanilamadi")));
        m_durum->show();
        return;
    }
    m_durum->hide();
    m_liste->show();
    // clear() dropped the columns along with the rows. They must exist again before the header
    // modes below can be set for sections 0 and 1, which is why those modes are applied on each
    // load.
    m_model->setColumnCount(2);
    const QIcon sehir = KwIkon::ikon(sehirIkonu, KwTema::renk(), 28);
    const QIcon harita = KwIkon::ikon(haritaIkonu, KwTema::renk(), 28);
    for (const QVariantMap &s : std::as_const(m_satirlar)) {
        auto *metin = new QStandardItem(sehir,
            metinDegeri(s.value(QStringLiteral("NAME"))) + QLatin1Char('\n')
                + metinDegeri(s.value(QStringLiteral("ADDR1"))));
        auto *harit = new QStandardItem(harita, QString());
        harit->setToolTip(Static::getLangData(QStringLiteral("harita")));
        m_model->appendRow({ metin, harit });
    }
    m_liste->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_liste->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    m_liste->setColumnWidth(1, 56);
}

void MusteriSevkAdresleriPage::satirTiklandi(int satir)
{
    if (satir < 0 || satir >= m_satirlar.size())
        return;
    // Picking hands over the whole row map, not just its key.
    if (m_mod == 2) {
        kwSayfaKapat(this, m_satirlar.at(satir));
        return;
    }
    sevkAdresiEkleGuncelle(m_satirlar.at(satir));
}

QCoro::Task<void> MusteriSevkAdresleriPage::haritaAc(int satir)
{
    if (satir < 0 || satir >= m_satirlar.size())
        co_return;
    const QVariantMap &adres = m_satirlar.at(satir);
    // Works on a copy, so the page's customer keeps its own address. All four address columns are
    // overwritten, even by an empty value: if the row has no ADDR2, the customer's ADDR2 must not
    // end up mixed into the shipping address.
    QVariantMap cari = m_cari;
    for (const char *k : { "ADDR1", "ADDR2", "TOWN", "CITY" })
        cari.insert(QLatin1String(k), adres.value(QLatin1String(k)));
    co_await m_detayBack.konumaGit({}, cari);
}

QCoro::Task<void> MusteriSevkAdresleriPage::sevkAdresiEkleGuncelle(std::optional<QVariantMap> satir)
{
    QWidget *form = nullptr;
    // Turning the maps into records may throw. In that case the form is not opened and the list
    // stays as it is.
    try {
        std::optional<M_SHIPINFO> adres;
        // Without a row adres stays empty, and the form starts with a blank record.
        if (satir)
            adres = M_SHIPINFO::fromJson(*satir);
        form = new MusteriSevkAdresiEkleGuncellePage(M_CLCARD::fromJson(m_cari), adres);
    } catch (const std::exception &e) {
        qWarning() << "Sevk adresi açılamadı:" << e.what();
        co_return;
    }
    // This page may be gone by the time the form closes. If it is still there, the rows are read
    // again whether or not anything was saved.
    QPointer<MusteriSevkAdresleriPage> ben(this);
    co_await m_dialogs.showPageInModal(this, form);
    if (ben)
        getSevkAdresleri();
}
