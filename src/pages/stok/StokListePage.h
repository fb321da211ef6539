#pragma once

#include "StokListeBack.h"

#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QUrl>
#include <QWidget>
#include <qcoro/qcorotask.h>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QListView;
class QVBoxLayout;
class QNetworkAccessManager;
class QPushButton;
class QToolButton;
class KwKategori;
class KwSearchBar;
class StokListeModeli;

// The product list: the stock list of the menu, and the product picker of the screens
// that need products. The rules are in StokListeBack; this draws them.
class StokListePage : public QWidget
{
    Q_OBJECT
public:
    explicit StokListePage(StokListeArgumanlari argumanlar = {}, QWidget *parent = nullptr);
    ~StokListePage() override;

    StokListeBack &back() { return *m_back; }
    StokListeModeli *model() const { return m_model; }
    QListView *liste() const { return m_liste; }

    QCoro::Task<void> geri();
    // The chips of a product at the index; where they sit depends on the view.
    bool acik(const QString &kod) const { return m_acik.contains(kod); }
    void acKapat(const QString &kod);
    // The product's picture, loaded once from the service; null until it arrives.
    QPixmap resim(const QUrl &adres);

    // Picks the unit at position n of the product at row (a chip tap).
    void cipSecildi(int satir, int n);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void cekmeceAlanlari(QVBoxLayout *l);
    void yenidenCiz();
    void gruplariDoldur();
    QCoro::Task<void> kodSec(QLineEdit *alan, QString anahtar, int bayrak);
    QCoro::Task<void> resimleriGoster(QVariantMap urun);
    void tiklandi(const QModelIndex &index, const QPoint &nokta);
    void eylemMenusu(const QPoint &nokta);

    std::unique_ptr<StokListeBack> m_back;
    StokListeModeli *m_model = nullptr;
    QListView *m_liste = nullptr;
    KwSearchBar *m_arama = nullptr;
    QFrame *m_cekmece = nullptr;
    QComboBox *m_grup = nullptr;
    QToolButton *m_gorunum = nullptr;
    QPushButton *m_onay = nullptr;
    QCheckBox *m_tumunuSec = nullptr;
    QSet<QString> m_acik;
    QNetworkAccessManager *m_ag = nullptr;
    QHash<QUrl, QPixmap> m_resimler;
    QSet<QUrl> m_istenenler;
    QPoint m_sonTik;
};
