#pragma once

#include "KwAdvancedTableModel.h"
#include "KwAdvancedTableState.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QAbstractItemView;
class QFrame;
class QHBoxLayout;
class QLabel;
class QMenu;
class QMouseEvent;
class QStackedWidget;
class QTableView;
class QToolButton;
class QTreeView;
class QVBoxLayout;
class KwBaslikCubugu;

// The data grid of the list and report screens. Columns are read once, when the grid
// is first shown; rows can be handed over again at any time.
class KwAdvancedTable : public QWidget
{
    Q_OBJECT
public:
    KwAdvancedTable(KwCells columns, QList<QVariantMap> dataSource, QWidget *parent = nullptr);
    ~KwAdvancedTable() override;

    QString pdfHeader;
    QString pdfFooter;
    QWidget *footerWidget = nullptr;
    std::function<void(const QVariantMap &)> onRowTap;
    std::function<QCoro::Task<void>()> onPdf;
    bool keepHiddenColumns = false;
    QString reportKey;
    std::function<std::optional<QColor>(const QVariantMap &)> rowColor;
    std::function<std::optional<QFont>(const QVariantMap &)> rowTextStyle;

    // Rows of the screen; after a sort they come back here in the new order.
    void setDataSource(QList<QVariantMap> rows);
    // The same for a large row set: the work over every row runs off the screen's thread and
    // the rows go in at once when it is done, with `doldu`. Until then the grid keeps what it
    // showed; a later fill or setDataSource overtakes this one.
    void arkaPlandaDoldur(QList<QVariantMap> rows);
    bool dolduruluyor() const { return m_bekleyenDolum != 0; }
    const QList<QVariantMap> &dataSource() const { return m_state.dataSource(); }

    KwAdvancedTableState &state() { return m_state; }
    QTableView *tablo() const { return m_tablo; }
    QTreeView *grupAgaci() const { return m_agac; }
    KwAdvancedTableModel *model() const { return m_model; }
    KwAdvancedTableProxy *proxy() const { return m_proxy; }
    KwGroupModel *grupModeli() const { return m_grupModeli; }

    // Takes the columns and the stored hidden ones; done by the first show otherwise.
    void initState();
    void build();

    // Drop handlers of the group bar and the hidden-columns panel; the column menu and
    // keyboard use them too.
    void grubaBirakildi(const QString &dataField);
    void gizlilereBirakildi(const QString &dataField);
    void sutunuGoster(const QString &dataField);
    void grubuKaldir(const QString &dataField);
    void aramaKelimesiEkle(const AramaKelime &k);
    void aramaKelimesiSil(const AramaKelime &k);
    void setTBSort(const QString &dataField);
    void gizliPaneliDegistir();
    // The column menu of the visible column at that position, open.
    QMenu *headerPopupMenu(int gorunurSira);
    // A tap on a shown cell: the row for onRowTap, else its text as a search word.
    void hucreyeDokunuldu(int satir, int gorunurSutun);

    QCoro::Task<void> pdfAl();
    QCoro::Task<void> excelAl();

Q_SIGNALS:
    // The rows of the latest fill are in: search, sort, groups and export see all of them.
    void doldu();

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void grupEylemleriniKur(const QModelIndex &grupSatiri);
    void gorunenGrupEylemleriniKur();
    void grupCubugunuKur();
    void aramaCipleriniKur();
    void gizliPaneliKur();
    void genislikleriUygula();
    void menuKelimeleriniKur(QMenu *menu, QWidget *kutu, const KwCellPtr &sutun);

    void dolumuBaslat(QList<QVariantMap> rows);
    bool hucreElemaninaIlet(QAbstractItemView *gorunum, QMouseEvent *e);

    KwAdvancedTableState m_state;
    bool m_hazir = false;
    quint64 m_dolumSirasi = 0;
    quint64 m_bekleyenDolum = 0; // the running fill's number, 0 when none
    std::optional<QList<GroupItemModel>> m_hazirGruplar; // the groups a fill worked out
    KwAdvancedTableModel *m_model;
    KwAdvancedTableProxy *m_proxy;
    KwGroupModel *m_grupModeli;

    QWidget *m_grupCubugu;
    QHBoxLayout *m_grupCipleri;
    QWidget *m_aramaSatiri;
    QHBoxLayout *m_aramaCipleri;
    QStackedWidget *m_yigin;
    QTableView *m_tablo;
    QTreeView *m_agac;
    KwBaslikCubugu *m_baslik;
    KwBaslikCubugu *m_agacBasligi;
    QFrame *m_gizliPanel;
    QVBoxLayout *m_gizliListe;
    QLabel *m_yapimci;
    QHBoxLayout *m_altSag;
    QLabel *m_toplam;
    // the element built for a press on its cell, until the release reaches it
    struct BasilanHucre
    {
        std::unique_ptr<QWidget> eleman;
        QPoint konum;
        QPointer<QWidget> hedef;
    };
    std::optional<BasilanHucre> m_basilanHucre;
};
