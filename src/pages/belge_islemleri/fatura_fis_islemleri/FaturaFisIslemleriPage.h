#pragma once

#include "FaturaFisIslemleriPageState.h"
#include "FaturaFisSatirModeli.h"

#include <QWidget>

class QLabel;
class QListView;
class QPushButton;
class QToolButton;
class KwSearchBar;

// The document entry screen: the lines of one customer's order, invoice, dispatch note or
// quotation. Pushed by the screens that start or revise a document; after a completed save
// it closes with {islem: 1}.
class FaturaFisIslemleriPage : public QWidget
{
    Q_OBJECT
public:
    // iade: a stored return reopened for editing stays a return.
    FaturaFisIslemleriPage(M_CLCARD cariKarti, qint64 belgeTipi, std::optional<qint64> fisID,
        std::optional<qint64> islemYonu, std::optional<qint64> erpReferansi, QWidget *parent = nullptr,
        bool iade = false);
    ~FaturaFisIslemleriPage() override;
    static QWidget *argumanlardan(const QVariantMap &a);

    FaturaFisIslemleriPageState &state() { return *m_state; }
    FaturaFisSatirModeli &model() { return m_model; }
    QListView *liste() const { return m_liste; }
    void ciz();

    // The slide actions of a card, also reached from its context menu.
    void satirEylemi(int satir, const QString &buttonID);
    // The profit-rate view the quotation print shows in a modal before printing for the customer.
    QWidget *karOraniWidget();

Q_SIGNALS:
    void yuklendi();

private:
    QCoro::Task<void> ac();

    FaturaFisIslemleriPageState *m_state;
    FaturaFisSatirModeli m_model;
    QLabel *m_baslik;
    QLabel *m_altBaslik;
    KwSearchBar *m_arama;
    QWidget *m_serit;
    QPushButton *m_duzenle;
    QPushButton *m_kampanya;
    QToolButton *m_basKampanya = nullptr;
    QPushButton *m_sonIslemler;
    QPushButton *m_genelIskonto;
    QPushButton *m_topluGuncelle;
    QPushButton *m_kdvGorunum;
    QPushButton *m_arti;
    QPushButton *m_eksi;
    QListView *m_liste;
    QPushButton *m_bosEkle;
    QLabel *m_toplam;
    QToolButton *m_faturaTuru;
    QPushButton *m_agirlik;
    QPushButton *m_tumunuSil;
    int m_odak = 0;
    bool m_cizimBekliyor = false;
};
