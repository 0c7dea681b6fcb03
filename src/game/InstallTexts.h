#pragma once
// The texts that describe the phone's own install steps (the cellular limit, the home screen, the
// device-management page). The window simulates the phone, so they are kept as the phone shows them,
// here in one place, and the links behind them go to the URL opener.
struct InstallTexts {
    static constexpr const char* cellularLimit =
        "由于苹果系统限制，超过100MB的文件可能无法在2G/3G/4G网络环境安装，建议使用WiFi或者个人热点进行安装。";
    static constexpr const char* managerTipInstall = "① 下载完毕安装时，请返回桌面查看安装进度；";
    static constexpr const char* managerTipTrust = "② 若游戏提示“未受信任...”,请戳→如何设置信任？";
    static constexpr const char* downViewProgress = "        正在为您下载，点击“安装”后可按home键在桌面查看进度";
    static constexpr const char* downViewTrust = "        由于iOS9以上系统限制，安装完毕后。点击“设备信任”，即可正常游戏";
    static constexpr const char* trustTitle = "iOS应用“未信任的...”解决方法";
    static constexpr const char* toolLine1 =
        "        受苹果公司新版系统影响，部分应用存在闪退等无法正常使用的情况，敬请安装防闪退修复工具";
    static constexpr const char* toolLine2 =
        "        如果本APP出现闪退、无法打开等情况，可用此工具一键修复，并可随时联系客服反馈问题，强烈建议您立即安装。";
    // The device-management settings page before system version 10.
    static constexpr const char* managedConfigurationURL = "prefs:root=General&path=ManagedConfigurationList";
};
