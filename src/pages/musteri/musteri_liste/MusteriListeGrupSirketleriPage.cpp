/*
 * Fetches the group companies that match a search text and closes the page with the chosen row as
 * its result. The constructor builds the widgets and starts a first query; submitting the search
 * bar starts another. An accepted answer replaces m_satirlar, and ciz() rebuilds the model from it
 * in the same order, so a model row number is also an index into m_satirlar.
 */
#include "MusteriListeGrupSirketleriPage.h"

#include "KwListeCercevesi.h"
#include "KwIkon.h"
#include "KwNavigator.h"
#include "KwSearchBar.h"
#include "KwTema.h"
#include "Static.h"

#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
constexpr char16_t kisiIkonu = 0xe7fd; // person

QString metinDegeri(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}
} // namespace

MusteriListeGrupSirketleriPage::MusteriListeGrupSirketleriPage(QWidget *parent)
    : QWidget(parent)
    , m_liste(new QListView)
    , m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("musteriListeGrupSirketleriPage"));
    auto *cerceve = new KwListeCercevesi(
        this, Static::getLangData(QStringLiteral("grup_sirketleri")), KwAppBar::Gorunum::Tema);
    KwSearchBar::Ayarlar a;
    a.onSubmit = [this](const QString &) { grupSirketleriMetod(); };
    m_arama = cerceve->aramaEkle(a, QStringLiteral("aramaAlani"));
    m_liste->setObjectName(QStringLiteral("grupSirketleriListesi"));
    m_liste->setModel(m_model);
    m_liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_liste->setIconSize(QSize(28, 28));
    m_liste->setSpacing(2);
    connect(m_liste, &QListView::clicked, this, [this](const QModelIndex &i) { satirTiklandi(i.row()); });
    connect(m_liste, &QListView::activated, this, [this](const QModelIndex &i) { satirTiklandi(i.row()); });
    cerceve->govdeEkle(m_liste);
    // Has to come after m_arama is set, because the query reads its text before the first wait.
    grupSirketleriMetod();
}

QCoro::Task<void> MusteriListeGrupSirketleriPage::grupSirketleriMetod()
{
    QPointer<MusteriListeGrupSirketleriPage> ben(this);
    // If search 2 starts before search 1 has answered, the late answer finds istek 1 against
    // m_istek 2 and is dropped.
    const int istek = ++m_istek;
    // The local shared_ptr keeps the HTTP object alive during the request, even when the page and
    // its m_http are gone.
    const auto http = m_http;
    const KavHttp::Form form { { QStringLiteral("aranan"), m_arama->alan()->text() } };
    const IslemSonucu cevap = co_await http->httpPost(QStringLiteral("/Musteri/GrupSirketleri"), form);
    // Only the answer of the latest search is shown.
    if (!ben || istek != m_istek)
        co_return;
    m_satirlar.clear();
    if (cevap.SonucJSON.typeId() == QMetaType::QVariantList) {
        for (const QVariant &v : cevap.SonucJSON.toList()) {
            if (v.typeId() == QMetaType::QVariantMap)
                m_satirlar << v.toMap();
        }
    }
    ciz();
}

void MusteriListeGrupSirketleriPage::ciz()
{
    m_model->clear();
    const QIcon ikon = KwIkon::ikon(kisiIkonu, KwTema::renk(), 28);
    for (const QVariantMap &s : std::as_const(m_satirlar))
        m_model->appendRow(new QStandardItem(ikon,
            metinDegeri(s.value(QStringLiteral("DEFINITION_"))) + QLatin1Char('\n')
                + metinDegeri(s.value(QStringLiteral("CODE")))));
}

void MusteriListeGrupSirketleriPage::satirTiklandi(int satir)
{
    // A row number outside the list is ignored, so at() is not called out of range.
    if (satir >= 0 && satir < m_satirlar.size())
        kwSayfaKapat(this, m_satirlar.at(satir));
}
