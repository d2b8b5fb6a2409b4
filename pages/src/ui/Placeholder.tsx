import { makeStyles, Subtitle1, Body1, tokens } from '@fluentui/react-components'

const useStyles = makeStyles({
  root: {
    height: '100%',
    display: 'flex',
    flexDirection: 'column',
    alignItems: 'center',
    justifyContent: 'center',
    gap: tokens.spacingVerticalS,
    color: tokens.colorNeutralForeground2,
  },
})

/** A page that is not built yet: its title and a short notice. */
export function Placeholder({ title }: { title: string }) {
  const styles = useStyles()
  return (
    <div className={styles.root}>
      <Subtitle1>{title}</Subtitle1>
      <Body1>即将推出</Body1>
    </div>
  )
}
