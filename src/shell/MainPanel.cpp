// The main face: the page control with the developer's pages above the activity log.
#include "Fonts.h"
#include "UnitWorkbench.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// adjustSize measures with the font that is current when it runs, so the font is set first. Large
// labels use the 21-pixel Song face.
QLabel* MakeLabel(QWidget* parent, const QString& caption, int x, int y, bool large = false) {
    auto* label = new QLabel(caption, parent);
    if (large) {
        label->setFont(SongFont(21));
    }
    label->move(x, y);
    label->adjustSize();
    return label;
}

} // namespace

// Builds the main face hidden. The window's zero-margin layout lets PanelMain fill the window once
// it is shown. Inside it the tab control keeps a fixed 193 pixels and the log takes all the
// remaining height through stretch 1.
void TFormWorkbench::BuildMainPanel() {
    PanelMain = new QWidget(this);
    PanelMain->hide();
    auto* windowLayout = new QVBoxLayout(this);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->addWidget(PanelMain);

    PageControl1 = new QTabWidget(PanelMain);
    PageControl1->setFixedHeight(193);
    MemoInfo = new QPlainTextEdit(PanelMain);
    MemoInfo->setReadOnly(true);
    // Only the program appends, so there is nothing to undo; keeping undo steps would cost
    // time and memory on every entry.
    MemoInfo->setUndoRedoEnabled(false);
    // With no wrapping and both scroll bars always present, the monospaced log keeps its tables
    // aligned column by column.
    MemoInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoInfo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoInfo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoInfo->setFont(LogFont(12));
    QPalette memoColour = MemoInfo->palette();
    // Base is the colour of the text area, so the log body is tinted while its frame keeps the
    // default colours.
    memoColour.setColor(QPalette::Base, QColor(255, 209, 164));
    MemoInfo->setPalette(memoColour);

    auto* panelLayout = new QVBoxLayout(PanelMain);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);
    panelLayout->addWidget(PageControl1);
    panelLayout->addWidget(MemoInfo, 1);

    // Tabs appear in the order they are added, so this call order sets the order of the pages.
    BuildInfoPage();
    BuildProdPage();
    BuildRentPage();
    BuildBuyPage();
    BuildCloudPage();
}

void TFormWorkbench::BuildInfoPage() {
    TabSheetInfo = new QWidget();
    PageControl1->addTab(TabSheetInfo, QStringLiteral("开发者信息"));

    Label3 = MakeLabel(TabSheetInfo, QStringLiteral("开发者ID："), 16, 10, true);
    LabelDevID = MakeLabel(TabSheetInfo, QString(), 128, 10, true);
    // Value labels start empty, so adjustSize gives them almost no width. The minimum widths leave
    // room for the text set later.
    LabelDevID->setMinimumWidth(200);
    Label15 = MakeLabel(TabSheetInfo, QStringLiteral("注册时间："), 16, 42, true);
    LabelRegTime = MakeLabel(TabSheetInfo, QString(), 128, 42, true);
    LabelRegTime->setMinimumWidth(300);
    Label14 =
        MakeLabel(TabSheetInfo,
                  QStringLiteral("有些项目需要收费，具体收费方案请打开这个网址进行查看："), 16, 78);

    // A borderless read-only edit drawn as a blue link. Its events go through this window's event
    // filter, and NoFocus keeps it out of the tab chain.
    Edit1 = new QLineEdit(TabSheetInfo);
    Edit1->setGeometry(16, 96, 460, 18);
    Edit1->setReadOnly(true);
    Edit1->setFrame(false);
    Edit1->setCursor(Qt::PointingHandCursor);
    Edit1->setFocusPolicy(Qt::NoFocus);
    QPalette linkColour = Edit1->palette();
    // The page's own background shows through.
    linkColour.setColor(QPalette::Base, Qt::transparent);
    linkColour.setColor(QPalette::Text, QColor(0, 0, 255));
    Edit1->setPalette(linkColour);
    Edit1->installEventFilter(this);

    Label5 = MakeLabel(TabSheetInfo, QStringLiteral("云端连接："), 16, 124, true);
    LabelCloudStatus = MakeLabel(TabSheetInfo, QStringLiteral("离线●"), 128, 124, true);
    LabelCloudStatus->setMinimumWidth(100);
    // Puts the label into the offline state through the same routine that later changes it, rather
    // than relying only on the caption set above.
    SetCloudStatus(false);

    ButtonAllRecord = new QPushButton(QStringLiteral("显示全部交易记录"), TabSheetInfo);
    ButtonAllRecord->setGeometry(480, 124, 140, 25);
    connect(ButtonAllRecord, &QPushButton::clicked, this, &TFormWorkbench::ButtonAllRecordClick);
}

void TFormWorkbench::BuildCloudPage() {
    TabSheetCloud = new QWidget();
    PageControl1->addTab(TabSheetCloud, QStringLiteral(" 私有云搭建申请 "));

    MakeLabel(TabSheetCloud, QStringLiteral("私有云名称"), 16, 20);
    EditCloudName = new QLineEdit(TabSheetCloud);
    EditCloudName->setGeometry(88, 16, 185, 20);
    // Cloud names are limited to 32 characters, the same limit as product category names.
    EditCloudName->setMaxLength(32);
    ButtonNewCloud = new QPushButton(QStringLiteral("新建私有云"), TabSheetCloud);
    ButtonNewCloud->setGeometry(288, 14, 100, 25);
    ButtonCloudList = new QPushButton(QStringLiteral("显示全部私有云"), TabSheetCloud);
    ButtonCloudList->setGeometry(400, 14, 120, 25);

    GroupBoxCloudExpand = new QGroupBox(QStringLiteral(" 私有云扩容 "), TabSheetCloud);
    GroupBoxCloudExpand->setGeometry(16, 52, 600, 90);
    ComboBoxCloud = new QComboBox(GroupBoxCloudExpand);
    ComboBoxCloud->setGeometry(16, 30, 160, 22);
    ComboBoxExpandType = new QComboBox(GroupBoxCloudExpand);
    ComboBoxExpandType->setGeometry(192, 30, 130, 22);
    // The five items take indexes 0 to 4 in this order, so reordering them changes the index that
    // each type is read as.
    ComboBoxExpandType->addItems({QStringLiteral("应用型ID扩容"), QStringLiteral("单品型ID扩容"),
                                  QStringLiteral("网关型ID扩容"), QStringLiteral("服务型ID扩容"),
                                  QStringLiteral("产品类别扩容")});
    EditExpandCount = new QLineEdit(GroupBoxCloudExpand);
    EditExpandCount->setGeometry(336, 30, 80, 22);
    // Five characters allow a count of at most 99999 when only digits are typed.
    EditExpandCount->setMaxLength(5);
    ButtonExpand = new QPushButton(QStringLiteral("申请扩容"), GroupBoxCloudExpand);
    ButtonExpand->setGeometry(432, 28, 90, 25);
}
