/*
 * Shows a customer's material movements in one of three stacked views: a tree, a monthly table or
 * a waiting text, chosen by the kind held in m_back. The constructor builds the views, draws once
 * without rows and starts the first request; Enter in the search bar starts further ones. An
 * answer with a list makes detayGetir rebuild the current view from the rows in m_back, and
 * yuklendi follows in either case.
 */
#include "MusteriMalzemeHareketDokumuPage.h"

#include "KwListeCercevesi.h"
#include "Static.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

MusteriMalzemeHareketDokumuPage::MusteriMalzemeHareketDokumuPage(QVariantMap cari, int tur, QWidget *parent)
    : QWidget(parent)
    , m_back(std::move(cari), tur)
    , m_govde(new QStackedWidget)
    , m_liste(new QTreeWidget)
    , m_tablo(new QTableWidget)
    , m_bekle(new QLabel(Static::getLangData(QStringLiteral("lutfen_bekleyiniz"))))
{
    setObjectName(QStringLiteral("musteriMalzemeHareketDokumuPage"));
    // cari was moved into m_back above, so the name has to be read from there.
    const QString ad = m_back.cari().value(QStringLiteral("DEFINITION_")).toString();
    auto *cerceve = new KwListeCercevesi(this,
        tur == 5 ? Static::getLangData(QStringLiteral("malzeme_hareket_dokumu"))
                 : Static::getLangData(QStringLiteral("aylara_gore_satinalma_ozeti")));
    QVBoxLayout *kolon = cerceve->kolon();
    auto *alt = new QLabel(ad);
    alt->setObjectName(QStringLiteral("cariAdi"));
    alt->setContentsMargins(12, 2, 12, 2);
    alt->setStyleSheet(QStringLiteral("color: #757575; font-size: 12px;"));
    kolon->addWidget(alt);

    KwSearchBar::Ayarlar a;
    a.asCard = true;
    // only Enter searches: typing alone sends nothing
    a.onSubmit = [this](const QString &) { malzemeHareketDokumuGetir(); };
    // m_arama must be set before the first request at the end of the constructor, which reads the
    // bar's text.
    m_arama = cerceve->aramaEkle(a, QStringLiteral("aramaAlani"));

    m_liste->setObjectName(QStringLiteral("hareketListesi"));
    // Must equal the number of headings in detayBasliklari, since the width loop in detayGetir
    // sets one column per heading.
    m_liste->setColumnCount(5);
    m_liste->setHeaderHidden(true);
    m_liste->setRootIsDecorated(true);
    m_tablo->setObjectName(QStringLiteral("aylikTablo"));
    m_tablo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tablo->verticalHeader()->hide();
    m_tablo->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tablo->horizontalHeader()->setStretchLastSection(true);
    m_bekle->setObjectName(QStringLiteral("bekleMetni"));
    m_bekle->setAlignment(Qt::AlignCenter);
    m_govde->addWidget(m_liste);
    m_govde->addWidget(m_tablo);
    m_govde->addWidget(m_bekle);
    cerceve->govdeEkle(m_govde);

    // There are no rows yet, so this just picks the view to show while the request runs.
    detayGetir();
    // The returned task is not awaited: a QCoro task starts at once and goes on after its Task
    // object is gone.
    malzemeHareketDokumuGetir();
}

QCoro::Task<void> MusteriMalzemeHareketDokumuPage::malzemeHareketDokumuGetir()
{
    // The page can be closed during the wait; ben is null then, and the coroutine ends without
    // drawing or emitting.
    QPointer<MusteriMalzemeHareketDokumuPage> ben(this);
    const bool yeni = co_await m_back.malzemeHareketDokumuGetir(m_arama->alan()->text());
    if (!ben)
        co_return;
    if (yeni)
        detayGetir();
    // Emitted after a failed answer too, so it marks the end of a request and not its success.
    Q_EMIT yuklendi();
}

// Rebuilds the view from scratch, so it can be called again after each answer; items the user had
// opened come back closed.
void MusteriMalzemeHareketDokumuPage::detayGetir()
{
    if (m_back.tur() == 5) {
        m_liste->clear();
        const QStringList basliklar = MusteriMalzemeHareketDokumuBack::detayBasliklari();
        for (const QVariant &v : m_back.satirlar()) {
            const QVariantMap satir = v.toMap();
            auto *oge = new QTreeWidgetItem(m_liste);
            oge->setText(0, MusteriMalzemeHareketDokumuBack::satirBasligi(satir));
            // Spanning has no effect on an item outside a tree, so the item is created in m_liste
            // first.
            oge->setFirstColumnSpanned(true);
            // the headers of the opened table, then one line per movement
            auto *baslik = new QTreeWidgetItem(oge, basliklar);
            QFont kalin = baslik->font(0);
            kalin.setBold(true);
            for (int i = 0; i < basliklar.size(); ++i)
                baslik->setFont(i, kalin);
            for (const QVariant &h : satir.value(QStringLiteral("DETAILS")).toList())
                new QTreeWidgetItem(oge, MusteriMalzemeHareketDokumuBack::detayHucreleri(h.toMap()));
        }
        // the columns fit the movement lines; the spanned item titles do not count
        const QFontMetrics olcu(m_liste->font());
        // Each column takes its widest child text plus 24 pixels: 60 pixels of text give 84.
        QList<int> genislik(basliklar.size(), 0);
        for (int i = 0; i < m_liste->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *oge = m_liste->topLevelItem(i);
            for (int c = 0; c < oge->childCount(); ++c)
                for (int k = 0; k < genislik.size(); ++k)
                    genislik[k] = qMax(genislik[k], olcu.horizontalAdvance(oge->child(c)->text(k)) + 24);
        }
        // The first column also holds the indentation of two levels, the root decoration and the
        // child's own; with an indentation of 20, 84 becomes 124.
        for (int k = 0; k < genislik.size(); ++k)
            m_liste->setColumnWidth(k, genislik[k] + (k == 0 ? 2 * m_liste->indentation() : 0));
        m_govde->setCurrentWidget(m_liste);
        return;
    }
    if (m_back.tur() == 6) {
        const QStringList basliklar = MusteriMalzemeHareketDokumuBack::aylikBasliklar();
        // clear() removes the headings as well but keeps the dimensions. The column count goes
        // before the labels because labels beyond the existing columns are dropped.
        m_tablo->clear();
        m_tablo->setColumnCount(int(basliklar.size()));
        m_tablo->setHorizontalHeaderLabels(basliklar);
        m_tablo->setRowCount(int(m_back.satirlar().size()));
        int r = 0;
        for (const QVariant &v : m_back.satirlar()) {
            const QStringList hucreler = MusteriMalzemeHareketDokumuBack::aylikHucreler(v.toMap());
            for (int c = 0; c < hucreler.size(); ++c) {
                auto *h = new QTableWidgetItem(hucreler.at(c));
                // The last cell of aylikHucreler is the total, set apart by bold and colour.
                if (c == hucreler.size() - 1) {
                    QFont kalin = h->font();
                    kalin.setBold(true);
                    h->setFont(kalin);
                    h->setForeground(QColor(0xE6, 0x4A, 0x19));
                }
                m_tablo->setItem(r, c, h);
            }
            ++r;
        }
        m_govde->setCurrentWidget(m_tablo);
        return;
    }
    // Any other kind has no view of its own and stays on the waiting text.
    m_govde->setCurrentWidget(m_bekle);
}
