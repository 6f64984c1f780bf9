"""The localisation table: every UI term the game looks up, in all shipped languages.

Texts may carry the two characters backslash + "n" where a dialog breaks the line.
Each term notes the feature area(s) that look it up. tools/gen/loc_keys.txt is the
hand-kept list of keys the game's code looks up; the generator refuses to run while one lacks a text.
"""

LANGUAGES = ["ko", "en", "ja", "zh", "es", "pt", "ru"]

NL = "\\n"  # the two characters backslash and n

# key -> (areas, {lang: text})
TERMS = {
    "exit": ("scene-loading", {
        "ko": "'뒤로' 버튼을 한 번 더 누르면 종료됩니다.",
        "en": "Press back again to exit.",
        "ja": "もう一度「戻る」を押すと終了します。",
        "zh": "再按一次返回键退出。",
        "es": "Pulsa atrás otra vez para salir.",
        "pt": "Toque em voltar novamente para sair.",
        "ru": "Нажмите «Назад» ещё раз, чтобы выйти.",
    }),
    "alert_button_ok": ("native-bridge,bootstrap,patcher,settings-popup", {
        "ko": "확인", "en": "OK", "ja": "OK", "zh": "确定", "es": "Aceptar", "pt": "OK", "ru": "ОК",
    }),
    "alert_button_cancel": ("native-bridge,patcher", {
        "ko": "취소", "en": "Cancel", "ja": "キャンセル", "zh": "取消", "es": "Cancelar", "pt": "Cancelar", "ru": "Отмена",
    }),
    "camer_permission_denied": ("bootstrap", {
        "ko": "카메라 권한이 꺼져 있어요." + NL + "설정에서 카메라 접근을 허용해 주세요.",
        "en": "Camera access is turned off." + NL + "Please allow camera access in Settings.",
        "ja": "カメラへのアクセスが許可されていません。" + NL + "設定でカメラへのアクセスを許可してください。",
        "zh": "相机权限已关闭。" + NL + "请在设置中允许访问相机。",
        "es": "El acceso a la cámara está desactivado." + NL + "Permite el acceso a la cámara en Ajustes.",
        "pt": "O acesso à câmera está desativado." + NL + "Permita o acesso à câmera nas Configurações.",
        "ru": "Доступ к камере отключён." + NL + "Разрешите доступ к камере в настройках.",
    }),
    "fatal_failed_to_connect_to_server": ("patcher", {
        "ko": "서버에 연결할 수 없습니다." + NL + "네트워크 상태를 확인한 후 다시 시도해 주세요.",
        "en": "Could not connect to the server." + NL + "Please check your network and try again.",
        "ja": "サーバーに接続できませんでした。" + NL + "ネットワークを確認して、もう一度お試しください。",
        "zh": "无法连接到服务器。" + NL + "请检查网络后重试。",
        "es": "No se pudo conectar con el servidor." + NL + "Comprueba tu conexión e inténtalo de nuevo.",
        "pt": "Não foi possível conectar ao servidor." + NL + "Verifique sua conexão e tente novamente.",
        "ru": "Не удалось подключиться к серверу." + NL + "Проверьте подключение к сети и попробуйте ещё раз.",
    }),
    "network_not_connected": ("content-downloader,settings-popup", {
        "ko": "인터넷에 연결되어 있지 않습니다." + NL + "네트워크 연결을 확인해 주세요.",
        "en": "You're not connected to the internet." + NL + "Please check your network connection.",
        "ja": "インターネットに接続されていません。" + NL + "ネットワーク接続を確認してください。",
        "zh": "未连接到网络。" + NL + "请检查网络连接。",
        "es": "No tienes conexión a internet." + NL + "Comprueba tu conexión de red.",
        "pt": "Você não está conectado à internet." + NL + "Verifique sua conexão de rede.",
        "ru": "Нет подключения к интернету." + NL + "Проверьте сетевое подключение.",
    }),
    "external_storage_exceed_for_download": ("content-downloader", {
        "ko": "저장 공간이 부족해 다운로드할 수 없습니다." + NL + "저장 공간을 확보한 후 다시 시도해 주세요.",
        "en": "There isn't enough storage space to download." + NL + "Please free up some space and try again.",
        "ja": "空き容量が足りないため、ダウンロードできません。" + NL + "空き容量を増やしてから、もう一度お試しください。",
        "zh": "存储空间不足，无法下载。" + NL + "请清理存储空间后重试。",
        "es": "No hay suficiente espacio para la descarga." + NL + "Libera espacio e inténtalo de nuevo.",
        "pt": "Não há espaço suficiente para o download." + NL + "Libere espaço e tente novamente.",
        "ru": "Недостаточно места для загрузки." + NL + "Освободите место и попробуйте ещё раз.",
    }),
    "local_noti_day2": ("push-notifications", {
        "ko": "꼬마 탐정님, 새로운 용의자들이 기다리고 있어요!",
        "en": "Detective, new suspects are waiting for you!",
        "ja": "たんていさん、あたらしい ようぎしゃが まっているよ！",
        "zh": "小侦探，新的嫌疑人正在等你哦！",
        "es": "¡Detective, te esperan nuevos sospechosos!",
        "pt": "Detetive, novos suspeitos estão esperando por você!",
        "ru": "Сыщик, тебя ждут новые подозреваемые!",
    }),
    "local_noti_day5": ("push-notifications", {
        "ko": "새로운 사건이 생겼어요! 범인을 잡으러 가 볼까요?",
        "en": "A new case has come in! Ready to catch the culprit?",
        "ja": "あたらしい じけんが おきたよ！はんにんを つかまえに いこう！",
        "zh": "有新案子啦！一起去抓坏人吧！",
        "es": "¡Hay un caso nuevo! ¿Vamos a atrapar al culpable?",
        "pt": "Chegou um caso novo! Vamos pegar o culpado?",
        "ru": "Новое дело! Поймаем виновника?",
    }),
    "setting_popup": ("settings-popup", {
        "ko": "설정", "en": "Settings", "ja": "設定", "zh": "设置", "es": "Ajustes", "pt": "Configurações", "ru": "Настройки",
    }),
    "sign_in": ("settings-popup", {
        "ko": "로그인", "en": "Sign in", "ja": "ログイン", "zh": "登录", "es": "Iniciar sesión", "pt": "Entrar", "ru": "Войти",
    }),
    "create_account": ("settings-popup", {
        "ko": "회원가입", "en": "Create account", "ja": "アカウント作成", "zh": "注册账号", "es": "Crear cuenta",
        "pt": "Criar conta", "ru": "Создать аккаунт",
    }),
    "sign_out": ("settings-popup", {
        "ko": "로그아웃", "en": "Sign out", "ja": "ログアウト", "zh": "退出登录", "es": "Cerrar sesión", "pt": "Sair",
        "ru": "Выйти",
    }),
    "my_account": ("settings-popup", {
        "ko": "내 계정", "en": "My account", "ja": "マイアカウント", "zh": "我的账号", "es": "Mi cuenta", "pt": "Minha conta",
        "ru": "Мой аккаунт",
    }),
    "account_details": ("settings-popup", {
        "ko": "계정 정보", "en": "Account details", "ja": "アカウント情報", "zh": "账号信息", "es": "Datos de la cuenta",
        "pt": "Dados da conta", "ru": "Данные аккаунта",
    }),
    "desc_sign_in": ("settings-popup", {
        "ko": "로그인하고 더 많은 서비스를 이용해 보세요.",
        "en": "Sign in to enjoy more of our services.",
        "ja": "ログインすると、さらに多くのサービスを利用できます。",
        "zh": "登录后即可使用更多服务。",
        "es": "Inicia sesión para disfrutar de más servicios.",
        "pt": "Entre para aproveitar mais serviços.",
        "ru": "Войдите, чтобы пользоваться всеми возможностями.",
    }),
    "desc_content_language": ("settings-popup", {
        "ko": "콘텐츠 언어", "en": "Content language", "ja": "コンテンツの言語", "zh": "内容语言",
        "es": "Idioma del contenido", "pt": "Idioma do conteúdo", "ru": "Язык контента",
    }),
    "policy": ("settings-popup", {
        "ko": "개인정보 처리방침", "en": "Privacy Policy", "ja": "プライバシーポリシー", "zh": "隐私政策",
        "es": "Política de privacidad", "pt": "Política de Privacidade", "ru": "Политика конфиденциальности",
    }),
    "terms_service": ("settings-popup", {
        "ko": "서비스 이용약관", "en": "Terms of Service", "ja": "利用規約", "zh": "服务条款",
        "es": "Términos del servicio", "pt": "Termos de Serviço", "ru": "Условия использования",
    }),
    "open_source_license": ("settings-popup", {
        "ko": "오픈소스 라이선스", "en": "Open Source Licenses", "ja": "オープンソースライセンス", "zh": "开源许可",
        "es": "Licencias de código abierto", "pt": "Licenças de código aberto", "ru": "Лицензии открытого ПО",
    }),
    "terms_and_policy": ("terms-agreement,settings-popup", {
        "ko": "이용약관 및 개인정보 처리방침", "en": "Terms of Service and Privacy Policy",
        "ja": "利用規約とプライバシーポリシー", "zh": "服务条款和隐私政策",
        "es": "Términos del servicio y política de privacidad", "pt": "Termos de Serviço e Política de Privacidade",
        "ru": "Условия использования и политика конфиденциальности",
    }),
    "terms_and_policy_app": ("settings-popup", {
        "ko": "앱 이용약관 및 개인정보 처리방침", "en": "App Terms of Use and Privacy Policy",
        "ja": "アプリ利用規約とプライバシーポリシー", "zh": "应用使用条款和隐私政策",
        "es": "Términos de uso de la app y política de privacidad", "pt": "Termos de Uso do App e Política de Privacidade",
        "ru": "Условия использования приложения и политика конфиденциальности",
    }),
    "agree_policy": ("terms-agreement,settings-popup", {
        "ko": "개인정보 처리방침에 동의합니다.", "en": "I agree to the Privacy Policy.",
        "ja": "プライバシーポリシーに同意します。", "zh": "我同意隐私政策。",
        "es": "Acepto la política de privacidad.", "pt": "Concordo com a Política de Privacidade.",
        "ru": "Я принимаю политику конфиденциальности.",
    }),
    "agree_terms": ("terms-agreement,settings-popup", {
        "ko": "서비스 이용약관에 동의합니다.", "en": "I agree to the Terms of Service.",
        "ja": "利用規約に同意します。", "zh": "我同意服务条款。",
        "es": "Acepto los términos del servicio.", "pt": "Concordo com os Termos de Serviço.",
        "ru": "Я принимаю условия использования.",
    }),
    "agree_terms_app": ("terms-agreement,settings-popup", {
        "ko": "앱 이용약관에 동의합니다.", "en": "I agree to the App Terms of Use.",
        "ja": "アプリ利用規約に同意します。", "zh": "我同意应用使用条款。",
        "es": "Acepto los términos de uso de la app.", "pt": "Concordo com os Termos de Uso do App.",
        "ru": "Я принимаю условия использования приложения.",
    }),
    "read_more": ("terms-agreement,settings-popup", {
        "ko": "자세히 보기", "en": "Read more", "ja": "詳しく見る", "zh": "查看详情", "es": "Leer más",
        "pt": "Ler mais", "ru": "Подробнее",
    }),
    "check": ("terms-agreement,settings-popup", {
        "ko": "확인", "en": "Confirm", "ja": "確認", "zh": "确认", "es": "Confirmar", "pt": "Confirmar",
        "ru": "Подтвердить",
    }),
    # The game's own name: the intro clips, the main menu's title banner, the reminders and the
    # desktop menu show it.
    "game_title": ("content,push-notifications", {
        "ko": "꼬마 탐정", "en": "Little Detective", "ja": "ちびっこ たんてい", "zh": "小小侦探",
        "es": "Pequeño Detective", "pt": "Pequeno Detetive", "ru": "Юный сыщик",
    }),
}


def table():
    for key, (_, texts) in TERMS.items():
        missing = [l for l in LANGUAGES if not texts.get(l)]
        if missing:
            raise ValueError("term %s lacks %s" % (key, ",".join(missing)))
    return {"languages": LANGUAGES, "terms": {k: {l: TERMS[k][1][l] for l in LANGUAGES} for k in TERMS}}


def listed_keys(keys_text):
    """Keys of loc_keys.txt (KEY<TAB>AREAS lines, # comments)."""
    out = []
    for ln in keys_text.splitlines():
        ln = ln.strip()
        if ln and not ln.startswith("#"):
            out.append(ln.split()[0])
    return out


def missing_keys(keys_text):
    return [k for k in listed_keys(keys_text) if k not in TERMS]


def text(key, lang):
    return TERMS[key][1][lang]
